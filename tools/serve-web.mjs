// Serves the browser build (build-web/ by default) on 127.0.0.1 only and prints the address.
// A file with a gzip copy beside it (name.gz) is sent as that copy with Content-Encoding:
// gzip when the browser takes it, so the game's files travel compressed as built. Requests
// outside the folder are refused. Port 0 picks a free port.
//
// Usage: node tools/serve-web.mjs [folder] [port]
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || "build-web");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".json": "application/json",
};

function fileOf(path) {
  try {
    return statSync(path).isFile() ? path : null;
  } catch {
    return null;
  }
}

const server = createServer((request, response) => {
  const url = new URL(request.url, "http://127.0.0.1");
  let path = normalize(join(root, decodeURIComponent(url.pathname)));
  if (path !== root && !path.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  if (url.pathname.endsWith("/")) path = join(path, "index.html");
  const file = fileOf(path);
  if (!file) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    return;
  }
  const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache",
                    "Vary": "Accept-Encoding" };
  const zipped = /\bgzip\b/.test(request.headers["accept-encoding"] || "") ? fileOf(file + ".gz") : null;
  if (zipped) headers["Content-Encoding"] = "gzip";
  const sent = zipped || file;
  headers["Content-Length"] = statSync(sent).size;
  response.writeHead(200, headers);
  if (request.method === "HEAD") response.end();
  else createReadStream(sent).pipe(response);
});

server.listen(port, "127.0.0.1", () => {
  console.log(`The game is served at http://127.0.0.1:${server.address().port}/`);
});
