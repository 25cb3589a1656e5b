// Serves the browser build (build-web/ by default) on 127.0.0.1 only and prints the address.
// Only the page's own files are served: the files of web/ (as the build copies them beside the
// game), the game's train-game.js, .wasm and .data, its spoken lines and the analytics bundle,
// each straight from the served folder. A folder that tools/publish-web.mjs wrote (it holds
// .published-train-game) holds nothing but the page, under names that carry a hash of their
// content: every file at its top is served then, but the hidden ones.
// Anything else there (the build tree, links the build makes, test output) answers 404, and so
// does a name that is a link or whose real path lies outside the folder. A file with a brotli or
// gzip copy beside it (name.br, name.gz) is sent as that copy, brotli first, with its
// Content-Encoding when the browser takes it, so the game's files travel compressed as built.
// As a static host is told to (README.md), a published folder's hashed files may be cached for
// good; everything else is asked again each time. A request that cannot be read (a target
// that is not a path, a malformed percent-encoding) answers 400 and the server goes on.
// Port 0 picks a free port.
//
// Usage: node tools/serve-web.mjs [folder] [port]
import { createServer } from "node:http";
import { closeSync, constants, createReadStream, existsSync, fstatSync, openSync, readdirSync, realpathSync } from "node:fs";
import { dirname, extname, join } from "node:path";
import { fileURLToPath } from "node:url";

const folder = process.argv[2] || "build-web";
let root;
try {
  root = realpathSync(folder);
} catch {
  console.error(`serve-web: there is no folder ${folder} to serve (build the page first)`);
  process.exit(1);
}
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".json": "application/json", ".webmanifest": "application/manifest+json",
};
const pageFolder = join(dirname(fileURLToPath(import.meta.url)), "..", "web");
const published = existsSync(join(root, ".published-train-game"));
const pageFiles = new Set([
  ...readdirSync(pageFolder, { withFileTypes: true }).filter((entry) => entry.isFile()).map((entry) => entry.name),
  "train-game.js", "train-game.wasm", "train-game.data", "voice-objectives.data", "voice-announcements.data", "analytics.js",
]);
// A name as tools/publish-web.mjs writes it: a hash of the content before the extension.
const hashed = /\.[0-9a-f]{10}\.[a-z]+$/;
const served = (name) => (published ? !name.startsWith(".") && !name.includes("/") && !name.includes("\\") : pageFiles.has(name));

// The name a request asks for ("index.html" for "/"), or null when the target cannot be read.
function nameOf(target) {
  if (!target.startsWith("/")) return null;
  const path = target.split(/[?#]/, 1)[0];
  try {
    const name = decodeURIComponent(path.slice(1));
    return name === "" ? "index.html" : name;
  } catch {
    return null;
  }
}

// An open descriptor and the size of a regular file of the folder, not reached through a link;
// null otherwise.
function openServed(name) {
  let fd;
  try {
    const path = join(root, name);
    if (realpathSync(path) !== path) return null;
    fd = openSync(path, constants.O_RDONLY | constants.O_NOFOLLOW);
    const info = fstatSync(fd);
    if (info.isFile()) return { fd, size: info.size };
  } catch {
    // missing, a link, or not readable: not served
  }
  if (fd !== undefined) closeSync(fd);
  return null;
}

function answer(request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const name = nameOf(request.url || "");
  if (name === null) {
    response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request");
    return;
  }
  const file = served(name) ? openServed(name) : null;
  if (!file) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    return;
  }
  const headers = { "Content-Type": types[extname(name)] || "application/octet-stream",
                    "Cache-Control": published && hashed.test(name) ? "public, max-age=31536000, immutable" : "no-cache",
                    "Vary": "Accept-Encoding" };
  const accepted = request.headers["accept-encoding"] || "";
  let zipped = null;
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (zipped || !new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
    zipped = openServed(name + suffix);
    if (zipped) headers["Content-Encoding"] = encoding;
  }
  const sent = zipped || file;
  if (zipped) closeSync(file.fd);
  headers["Content-Length"] = sent.size;
  response.writeHead(200, headers);
  if (request.method === "HEAD") {
    closeSync(sent.fd);
    response.end();
    return;
  }
  createReadStream(null, { fd: sent.fd }).on("error", () => response.destroy()).pipe(response);
}

const server = createServer((request, response) => {
  try {
    answer(request, response);
  } catch {
    if (!response.headersSent) response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request");
    else response.destroy();
  }
});

server.listen(port, "127.0.0.1", () => {
  console.log(`The game is served at http://127.0.0.1:${server.address().port}/`);
});
