// Writes the browser build (build-web/, after a build of the "web" preset) as a folder ready for
// any static host:
// - every file the page loads carries a hash of its content in its name (page.3f9a1c0b2d.js),
//   so it can be cached for good; index.html and sw.js keep their names and must not be cached;
// - the page names its build and the hashed names of the game's loader, WebAssembly, data and
//   spoken lines, and the service worker (sw.js) lists the build's files, kept together for the
//   page to open offline;
// - config.json is written from the file given with --config (ad publisher and units, the
//   analytics keys; see README.md), checked to be a JSON object; without one, or when the file
//   is missing, the page runs the game's own stand-ins;
// - a gzip (.gz) and a brotli (.br) copy lie beside each file.
// A folder written here before is replaced as a whole; any other folder that is not empty is
// refused, so that a mistyped path never loses files.
//
// Usage: node tools/publish-web.mjs [--config FILE] [--from BUILD_DIR] DIR
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { basename, dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..");
const marker = ".published-train-game";

function usage(message) {
  console.error(`${message}\nUsage: node tools/publish-web.mjs [--config FILE] [--from BUILD_DIR] DIR`);
  process.exit(2);
}

const args = process.argv.slice(2);
let configPath = null;
let from = join(repo, "build-web");
let out = null;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--config") configPath = args[++i] ?? usage("--config needs a file");
  else if (args[i] === "--from") from = args[++i] ?? usage("--from needs a folder");
  else if (args[i].startsWith("--")) usage(`unknown option ${args[i]}`);
  else if (out) usage("one folder only");
  else out = resolve(args[i]);
}
if (!out) usage("no folder given");

// What the page loads: the page's own files and the game as built.
const pageFiles = readdirSync(join(repo, "web"), { withFileTypes: true })
  .filter((entry) => entry.isFile() && entry.name !== "index.html" && entry.name !== "sw.js").map((entry) => entry.name);
const voiceFiles = ["voice-objectives.data", "voice-announcements.data"];
const gameFiles = ["train-game.js", "train-game.wasm", "train-game.data", ...voiceFiles, "analytics.js"];
for (const name of [...pageFiles, ...gameFiles, "index.html", "sw.js"])
  if (!existsSync(join(from, name))) usage(`${join(from, name)} is missing: build the "web" preset first`);

let config = null;
if (configPath) {
  if (!existsSync(configPath)) {
    console.log(`${configPath} does not exist: the page runs the game's own stand-ins`);
  } else {
    try {
      config = JSON.parse(readFileSync(configPath, "utf8"));
    } catch (error) {
      usage(`${configPath} is not JSON: ${error.message}`);
    }
    if (!config || typeof config !== "object" || Array.isArray(config)) usage(`${configPath} does not hold a JSON object`);
  }
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 10);
const hashed = (name, bytes) => `${basename(name, extname(name))}.${hashOf(bytes)}${extname(name)}`;
const files = new Map();  // name in the folder -> bytes
const names = {};         // built name -> hashed name

// The manifest names the icons, so the icons are named first, the manifest after them.
const rewrite = (text) => text.replace(/(["'(])([\w.-]+\.(?:png|css|js|webmanifest|wasm|data))(["')])/g,
  (all, open, name, close) => (names[name] ? `${open}${names[name]}${close}` : all));
const order = [...pageFiles.filter((n) => n.endsWith(".png")), ...gameFiles,
               ...pageFiles.filter((n) => !n.endsWith(".png") && n !== "manifest.webmanifest"), "manifest.webmanifest"];
for (const name of order) {
  let bytes = readFileSync(join(from, name));
  if (name.endsWith(".webmanifest") || name.endsWith(".css")) bytes = Buffer.from(rewrite(bytes.toString("utf8")));
  names[name] = hashed(name, bytes);
  files.set(names[name], bytes);
}
const build = hashOf(Object.values(names).sort().join("\n"));

const attribute = (text) => text.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
const located = Object.fromEntries(["train-game.js", "train-game.wasm", "train-game.data", ...voiceFiles, "analytics.js"]
  .map((n) => [n, names[n]]));
const page = rewrite(readFileSync(join(from, "index.html"), "utf8")).replace("<meta charset=\"utf-8\">",
  `<meta charset="utf-8">\n<meta name="train-build" content="${build}">\n` +
  `<meta name="train-files" content="${attribute(JSON.stringify(located))}">`);
files.set("index.html", Buffer.from(page));
// The offline copy holds what the page loads; the large icons are the installing browser's, and
// the analytics script has nothing to do offline.
const offline = [...files.keys()].filter((n) => n !== "index.html" && n !== names["analytics.js"] &&
                                                 !/^icon-(?!192\.)/.test(n)).sort();
const worker = readFileSync(join(from, "sw.js"), "utf8")
  .replace('const build = "development";', `const build = ${JSON.stringify(build)};`)
  .replace("const files = [];", `const files = ${JSON.stringify(offline)};`);
if (!worker.includes(build)) usage("sw.js does not hold the build's placeholders");
files.set("sw.js", Buffer.from(worker));
if (config) files.set("config.json", Buffer.from(`${JSON.stringify(config, null, 2)}\n`));

if (existsSync(out) && readdirSync(out).length > 0 && !existsSync(join(out, marker)))
  usage(`${out} is not empty and was not written by this tool; give an empty or new folder`);
const staging = `${out}.publishing`;
rmSync(staging, { recursive: true, force: true });
mkdirSync(staging, { recursive: true });
let gzipped = 0;
for (const [name, bytes] of files) {
  writeFileSync(join(staging, name), bytes);
  const gz = gzipSync(bytes, { level: 9 });
  writeFileSync(join(staging, `${name}.gz`), gz);
  writeFileSync(join(staging, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
  gzipped += gz.length;
}
writeFileSync(join(staging, marker), `${build}\n`);
rmSync(out, { recursive: true, force: true });
renameSync(staging, out);
console.log(`Published build ${build} into ${out}: ${files.size} files, ${(gzipped / 1024).toFixed(0)} KB gzip in all` +
            (config ? ", with config.json" : ", without a configuration (the game's own stand-ins)"));
