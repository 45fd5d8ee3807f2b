// Shows a movie in an independent player (Ruffle, in headless chromium driven
// by playwright-core) and checks the colours at sample points of its first
// frame.
//
//   node swfrender.mjs <movie.swf> <samples.json>
//
// samples.json: {"width": w, "height": h, "samples": [{"x": 50, "y": 50,
// "rgb": [255, 0, 0], "tolerance": 8}, ...]}, in pixels of the stage.
// The movie is watched until every sample matches or 30 seconds pass.
//
// Exit codes: 0 all match, 1 a sample differs, 2 the movie could not be shown,
// 77 chromium is not installed (tools/install-deps.sh installs it).

import { createServer } from "node:http";
import { readFileSync, existsSync } from "node:fs";
import { join, dirname, normalize } from "node:path";
import { inflateSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const chromiumPath = "/usr/bin/chromium";
const here = dirname(fileURLToPath(import.meta.url));
const ruffleDir = join(here, "node_modules", "@ruffle-rs", "ruffle");

// The pixels of chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos + 8 <= buf.length) {
    const len = buf.readUInt32BE(pos);
    const kind = buf.toString("latin1", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      type = data[9];
      if (data[8] !== 8 || data[12] !== 0 || (type !== 2 && type !== 6))
        throw new Error("screenshot in an unexpected PNG form");
    } else if (kind === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let p;
      if (filter === 0) p = v;
      else if (filter === 1) p = v + a;
      else if (filter === 2) p = v + b;
      else if (filter === 3) p = v + ((a + b) >> 1);
      else {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      out[y * stride + x] = p & 0xff;
    }
  }
  return (x, y) => Array.from(out.subarray(y * stride + x * bpp, y * stride + x * bpp + 3));
}

const [moviePath, samplesPath] = process.argv.slice(2);
if (moviePath === undefined || samplesPath === undefined) {
  console.error("usage: node swfrender.mjs <movie.swf> <samples.json>");
  process.exit(2);
}
if (!existsSync(chromiumPath)) {
  console.error(`${chromiumPath} is missing: run tools/install-deps.sh`);
  process.exit(77);
}
const { width, height, samples } = JSON.parse(readFileSync(samplesPath, "utf8"));
const movie = readFileSync(moviePath);

const page = `<!doctype html><html><body style="margin:0;background:#808080">
<div id="stage"></div><script src="/ruffle/ruffle.js"></script><script>
window.RufflePlayer.config = { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "off", contextMenu: "off" };
const player = window.RufflePlayer.newest().createPlayer();
player.style.width = "${width}px";
player.style.height = "${height}px";
document.getElementById("stage").appendChild(player);
player.ruffle().load("/movie.swf").then(() => { window.loaded = true; },
  (e) => { window.failed = String(e); });
</script></body></html>`;

// Serves the page, the player's files and the movie, to this machine only.
const server = createServer((req, res) => {
  const path = new URL(req.url, "http://localhost").pathname;
  if (path === "/") {
    res.writeHead(200, { "content-type": "text/html" });
    res.end(page);
  } else if (path === "/movie.swf") {
    res.writeHead(200, { "content-type": "application/x-shockwave-flash" });
    res.end(movie);
  } else if (path.startsWith("/ruffle/")) {
    const file = normalize(join(ruffleDir, path.slice("/ruffle/".length)));
    if (file.startsWith(ruffleDir + "/") && existsSync(file)) {
      res.writeHead(200, { "content-type": file.endsWith(".wasm") ? "application/wasm" : "text/javascript" });
      res.end(readFileSync(file));
    } else {
      res.writeHead(404);
      res.end();
    }
  } else {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

let status = 2;
// Chromium's sandbox refuses to start for root; the page only shows our own movie.
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : [] });
try {
  const tab = await browser.newPage({ viewport: { width, height } });
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  await tab.waitForFunction(() => window.loaded || window.failed, null, { timeout: 30000 });
  const failed = await tab.evaluate(() => window.failed);
  if (failed) throw new Error(`the player refused the movie: ${failed}`);
  let misses = [];
  const deadline = Date.now() + 30000;
  do {
    const pixel = decodePng(await tab.screenshot({ clip: { x: 0, y: 0, width, height } }));
    misses = samples.filter((s) => pixel(s.x, s.y).some((v, i) => Math.abs(v - s.rgb[i]) > (s.tolerance ?? 8)))
      .map((s) => `(${s.x}, ${s.y}): expected ${JSON.stringify(s.rgb)}, shown ${JSON.stringify(pixel(s.x, s.y))}`);
  } while (misses.length !== 0 && Date.now() < deadline);
  for (const m of misses) console.error(`${moviePath}: ${m}`);
  status = misses.length === 0 ? 0 : 1;
  if (status === 0) console.log(`${moviePath}: ${samples.length} sample points as drawn`);
} catch (error) {
  console.error(`${moviePath}: cannot be shown: ${error.message ?? error}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
