// The page server (tools/serve-web.mjs) on a folder laid out as the build leaves it: the page's
// files beside build files, a link to a file outside and a link to a folder outside. Every
// request the server cannot read gets a 400 and the server goes on; only the page's own files
// are served, never a build file, a link or anything outside the folder. Run by ctest
// (serve_web) or directly: node --test tests/tools/serve_web_test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, gzipSync } from "node:zlib";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const base = mkdtempSync(join(tmpdir(), "serve-web-"));
const site = join(base, "site");
const outside = join(base, "outside");
let server;
let port;

before(async () => {
  mkdirSync(site);
  mkdirSync(join(outside, "include"), { recursive: true });
  writeFileSync(join(outside, "secret.txt"), "not for the page");
  writeFileSync(join(outside, "include", "stdio.h"), "a header");
  writeFileSync(join(site, "index.html"), "<p>the page</p>");
  writeFileSync(join(site, "train-game.js"), "// the game");
  writeFileSync(join(site, "train-game.js.gz"), gzipSync("// the game"));
  writeFileSync(join(site, "CMakeCache.txt"), "CMAKE_HOME_DIRECTORY:INTERNAL=/somewhere");
  writeFileSync(join(site, "build.ninja"), "rule cxx");
  symlinkSync(join(outside, "secret.txt"), join(site, "page.css"));
  symlinkSync(join(outside, "secret.txt"), join(site, "train-game.wasm"));
  symlinkSync(join(outside, "include"), join(site, "packages"));
  server = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  port = await new Promise((resolve, reject) => {
    server.stdout.on("data", (data) => {
      const found = /127\.0\.0\.1:(\d+)\//.exec(String(data));
      if (found) resolve(Number(found[1]));
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
});

after(() => {
  server.kill();
  rmSync(base, { recursive: true, force: true });
});

// Starts the server on `folder`; resolves to the server and its port.
function start(folder) {
  const started = spawn(process.execPath, [join(repo, "tools", "serve-web.mjs"), folder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    started.stdout.on("data", (data) => {
      const found = /127\.0\.0\.1:(\d+)\//.exec(String(data));
      if (found) resolve({ server: started, port: Number(found[1]) });
    });
    started.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// Sends one raw request line and returns the status code and body of the answer.
function raw(target, method = "GET", headers = "", at = port) {
  return new Promise((resolve, reject) => {
    const socket = connect(at, "127.0.0.1");
    let text = "";
    socket.on("data", (data) => { text += data; });
    socket.on("error", reject);
    socket.on("end", () => {
      const status = Number(/^HTTP\/1\.1 (\d+)/.exec(text)?.[1] || 0);
      resolve({ status, body: text.slice(text.indexOf("\r\n\r\n") + 4), head: text.slice(0, text.indexOf("\r\n\r\n")) });
    });
    socket.write(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\n${headers}Connection: close\r\n\r\n`);
  });
}

test("every request it cannot read gets a 400 and the server goes on", async () => {
  const bad = ["/%", "/%ff", "/%E0%A4%A", "http://[", "http://127.0.0.1/index.html", "*", "/index.html%00"];
  for (const target of bad) {
    const { status } = await raw(target);
    assert.ok(status === 400 || status === 404, `${target}: ${status}`);
    assert.equal((await raw("/")).status, 200, `the server answers after ${target}`);
  }
  for (const target of ["/%", "/%ff", "/%E0%A4%A", "http://["]) assert.equal((await raw(target)).status, 400, target);
});

test("serves the page's own files and nothing else of the folder or outside it", async () => {
  const page = await raw("/");
  assert.equal(page.status, 200);
  assert.equal(page.body, "<p>the page</p>");
  assert.equal((await raw("/index.html")).body, "<p>the page</p>");
  assert.equal((await raw("/?test")).body, "<p>the page</p>");
  assert.equal((await raw("/train-game.js")).body, "// the game");
  const zipped = await raw("/train-game.js", "GET", "Accept-Encoding: gzip\r\n");
  assert.match(zipped.head, /Content-Encoding: gzip/);

  const refused = ["/CMakeCache.txt", "/build.ninja", "/page.css", "/train-game.wasm", "/packages/stdio.h",
                   "/packages/include/stdio.h", "/../outside/secret.txt", "/%2e%2e/outside/secret.txt",
                   "/train-game.js.gz", "/nothing.html"];
  for (const target of refused) {
    const answer = await raw(target);
    assert.equal(answer.status, 404, target);
    assert.doesNotMatch(answer.body, /not for the page|a header|CMAKE/, target);
  }
  assert.equal((await raw("/", "POST")).status, 405);
});

test("a published folder is served whole, but its hidden files and anything through a link", async () => {
  const folder = join(base, "published");
  mkdirSync(folder);
  writeFileSync(join(folder, ".published-train-game"), "0123456789");
  writeFileSync(join(folder, "index.html"), "<p>the published page</p>");
  writeFileSync(join(folder, "train-game.0123456789.wasm"), "wasm");
  writeFileSync(join(folder, "train-game.0123456789.wasm.gz"), gzipSync("wasm"));
  writeFileSync(join(folder, "train-game.0123456789.wasm.br"), brotliCompressSync("wasm"));
  writeFileSync(join(folder, "manifest.0123456789.webmanifest"), "{}");
  symlinkSync(join(outside, "secret.txt"), join(folder, "page.0123456789.css"));
  const { server: published, port: at } = await start(folder);
  try {
    assert.equal((await raw("/", "GET", "", at)).body, "<p>the published page</p>");
    assert.equal((await raw("/train-game.0123456789.wasm", "GET", "", at)).body, "wasm");
    assert.match((await raw("/manifest.0123456789.webmanifest", "GET", "", at)).head, /manifest\+json/);
    // The smallest copy the browser takes; hashed names cached for good, the page never.
    const answers = [
      { target: "/train-game.0123456789.wasm", accepts: "gzip, deflate, br", encoding: "br", cache: /immutable/ },
      { target: "/train-game.0123456789.wasm", accepts: "gzip", encoding: "gzip", cache: /immutable/ },
      { target: "/train-game.0123456789.wasm", accepts: "", encoding: null, cache: /immutable/ },
      { target: "/", accepts: "gzip, br", encoding: null, cache: /no-cache/ },
    ];
    for (const { target, accepts, encoding, cache } of answers) {
      const { head, body } = await raw(target, "GET", accepts ? `Accept-Encoding: ${accepts}\r\n` : "", at);
      const sent = /Content-Encoding: (\w+)/.exec(head)?.[1] || null;
      assert.equal(sent, encoding, `${target} for "${accepts}"`);
      assert.match(/Cache-Control: (.*)/.exec(head)?.[1] || "", cache, target);
      if (encoding === null && target !== "/") assert.equal(body, "wasm");
    }
    for (const target of ["/.published-train-game", "/page.0123456789.css", "/../outside/secret.txt"])
      assert.equal((await raw(target, "GET", "", at)).status, 404, target);
  } finally {
    published.kill();
  }
});
