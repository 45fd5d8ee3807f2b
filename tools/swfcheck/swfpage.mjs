// Opens a published movie page in headless chromium with the independent
// player (Ruffle) standing in for the browser plug-in the page asks for, lets
// the movie play for the time given, and keeps a picture of the page cut to
// the movie with a margin around it.
//
//   node swfpage.mjs <page.html> <picture.png> [<milliseconds>]
//
// The page and the files beside it are served from their folder, to this
// machine only; the player's script is added to the page as it is served.
// The picture is taken once the player has shown the movie and the time has
// passed (2500 ms by default).
//
// Exit codes: 0 the picture is kept, 2 the page or its movie could not be
// shown, 77 chromium is not installed (tools/install-deps.sh installs it).

import { createServer } from "node:http";
import { readFileSync, existsSync, writeFileSync } from "node:fs";
import { join, dirname, normalize, basename, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./browser.mjs";

const chromiumPath = "/usr/bin/chromium";
const here = dirname(fileURLToPath(import.meta.url));
const ruffleDir = join(here, "node_modules", "@ruffle-rs", "ruffle");

const [pagePath, picturePath, playMs = "2500"] = process.argv.slice(2);
if (picturePath === undefined || !(Number(playMs) >= 0)) {
  console.error("usage: node swfpage.mjs <page.html> <picture.png> [<milliseconds>]");
  process.exit(2);
}
if (!existsSync(chromiumPath)) {
  console.error(`${chromiumPath} is missing: run tools/install-deps.sh`);
  process.exit(77);
}
const folder = dirname(resolve(pagePath));
const pageName = basename(pagePath);
let page;
try {
  page = readFileSync(pagePath, "latin1");
} catch (error) {
  console.error(`${pagePath}: cannot be read: ${error.message}`);
  process.exit(2);
}
// The player before everything else of the page, so that it finds the
// page's movie as the page is built.
const withPlayer = page.replace(/<head>/i, (head) =>
  `${head}\n<script>window.RufflePlayer = { config: { autoplay: "on", splashScreen: false, unmuteOverlay: "hidden" } };</script>` +
  `\n<script src="/ruffle/ruffle.js"></script>`);
if (withPlayer === page) {
  console.error(`${pagePath}: the page has no head`);
  process.exit(2);
}

const types = { ".swf": "application/x-shockwave-flash", ".html": "text/html", ".wasm": "application/wasm",
  ".js": "text/javascript" };
function serve(res, file) {
  const dot = file.lastIndexOf(".");
  res.writeHead(200, { "content-type": types[file.slice(dot)] ?? "application/octet-stream" });
  res.end(readFileSync(file));
}
// The page, the files of its folder and the player's files; nothing else.
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  if (path === "/" + pageName) {
    res.writeHead(200, { "content-type": "text/html; charset=iso-8859-1" });
    res.end(Buffer.from(withPlayer, "latin1"));
    return;
  }
  const [root, rest] = path.startsWith("/ruffle/") ? [ruffleDir, path.slice("/ruffle/".length)] : [folder, path.slice(1)];
  const file = normalize(join(root, rest));
  if (file.startsWith(root + "/") && existsSync(file)) serve(res, file);
  else {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));

let status = 0;
const browser = await launchBrowser(chromiumPath);
try {
  const tab = await browser.newPage({ viewport: { width: 640, height: 480 } });
  await tab.goto(`http://127.0.0.1:${server.address().port}/${encodeURIComponent(pageName)}`);
  // The player takes the place of the page's movie and says when it has
  // read it.
  await tab.waitForFunction(() => {
    const player = document.querySelector("ruffle-object, ruffle-embed, ruffle-player");
    return player && player.ruffle && player.ruffle().metadata;
  }, null, { timeout: 90000, polling: 50 });
  await tab.waitForTimeout(Number(playMs));
  const box = await tab.evaluate(() => {
    const r = document.querySelector("ruffle-object, ruffle-embed, ruffle-player").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const margin = 16;
  const clip = { x: Math.max(0, box.x - margin), y: Math.max(0, box.y - margin),
    width: box.width + 2 * margin, height: box.height + 2 * margin };
  writeFileSync(picturePath, await tab.screenshot({ clip }));
  console.log(`${pagePath}: the movie shown at ${box.x}, ${box.y}, ${box.width} by ${box.height}; picture in ${picturePath}`);
} catch (error) {
  console.error(`${pagePath}: cannot be shown: ${error.message ?? error}`);
  status = 2;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
