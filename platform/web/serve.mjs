// Serves the built page on this machine only, for playing in a browser and for the
// browser tests: node platform/web/serve.mjs [FOLDER] [PORT] (default build/web, 8080;
// port 0 takes a free one). Prints the address to open. Every answer says to check again
// (no-cache) and carries an ETag, so that an unchanged file is answered "not modified".
import {createReadStream, statSync} from "node:fs";
import {createServer} from "node:http";
import {extname, join, resolve, sep} from "node:path";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Resolves with the listening server; its address is in server.url.
export function startServer(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = resolve(join(root, path.endsWith("/") ? path + "index.html" : path));
    let size = -1;
    let stat = null;
    if (file.startsWith(root + sep) && types[extname(file)]) {
      try {
        stat = statSync(file);
        if (stat.isFile()) size = stat.size;
      } catch {
        // not there: answered below
      }
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
    } else if (size < 0) {
      response.writeHead(404, {"content-type": "text/plain"}).end("not found\n");
    } else {
      // Checked again on every visit, but a file that did not change is not sent again.
      const tag = `"${size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      const headers = {"content-type": types[extname(file)], "cache-control": "no-cache",
                       "etag": tag, "last-modified": stat.mtime.toUTCString()};
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
      } else {
        response.writeHead(200, {...headers, "content-length": size});
        if (request.method === "HEAD") response.end();
        else createReadStream(file).pipe(response);
      }
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      server.url = `http://localhost:${server.address().port}/`;
      done(server);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || "build/web";
  const port = Number(process.argv[3] || 8080);
  try {
    statSync(join(folder, "index.html"));
  } catch {
    console.error(`serve: ${folder}/index.html is missing; build the page with ` +
                  "'cmake --workflow --preset web' first");
    process.exit(1);
  }
  startServer(folder, port).then(
    (server) => console.log(`Carewynd is at ${server.url} (Ctrl-C stops the server)`),
    (error) => {
      console.error(`serve: cannot listen on port ${port} (${error.message}); ` +
                    "give another port as the second argument");
      process.exit(1);
    });
}
