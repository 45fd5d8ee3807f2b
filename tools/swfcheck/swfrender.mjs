// Shows a movie in an independent player (Ruffle, in headless chromium driven
// by playwright-core) and checks the colours at sample points of one frame.
//
//   node swfrender.mjs <movie.swf> <samples.json> [<movie.swf> <samples.json> ...]
//
// samples.json: {"width": w, "height": h, "fps": 12, "frame": 1, "samples":
// [{"x": 50, "y": 50, "rgb": [255, 0, 0], "tolerance": 8}, ...]}, in pixels
// of the stage; frame counts from 1 (the default), fps is the movie's rate.
// An optional "renderer" names the player's renderer for that movie
// ("canvas", "webgl", ...; by default the player chooses).
// An optional "picture" names a PNG file the frame shown is saved to, so that
// a frame that differs can be looked at beside the one expected.
// An optional "pointer": {"x": 60, "y": 60} moves the mouse there once the
// frame is reached, and the player draws again (its clock held) before the
// samples are taken: what lies under the pointer shows as it reacts.
// An optional "menu": ["Forward", ...] chooses those items of the player's
// own context menu in turn (a right click on the movie, then a click on the
// item), and an optional "click": {"x": 60, "y": 60} then clicks there, as a
// user of the page does, once the frame is reached; the movie is given one
// frame's time to answer before the samples are taken.
// A frame whose samples differ is looked at again, drawn again with the
// clock held, for up to ten seconds before it counts as different.
// The page's clock is ours: requestAnimationFrame and performance.now answer
// to a clock that starts at 0 and moves only when this script steps it, one
// frame's time a step, so the frame shown is the one named, however fast or
// slow the machine is. The movies are shown one after the other in one page.
//
// Exit codes: 0 all match, 1 a sample differs, 2 a movie could not be shown,
// 77 chromium is not installed (tools/install-deps.sh installs it).

import { createServer } from "node:http";
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import { join, dirname, normalize } from "node:path";
import { inflateSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./browser.mjs";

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

const args = process.argv.slice(2);
if (args.length === 0 || args.length % 2 !== 0) {
  console.error("usage: node swfrender.mjs <movie.swf> <samples.json> [<movie.swf> <samples.json> ...]");
  process.exit(2);
}
if (!existsSync(chromiumPath)) {
  console.error(`${chromiumPath} is missing: run tools/install-deps.sh`);
  process.exit(77);
}
const checks = [];
for (let i = 0; i < args.length; i += 2) {
  const { width, height, samples, fps = 12, frame = 1, pointer, renderer, menu = [], click, picture } =
    JSON.parse(readFileSync(args[i + 1], "utf8"));
  if (!(fps > 0) || !Number.isInteger(frame) || frame < 1) {
    console.error(`${args[i + 1]}: the frame rate or the frame is not usable`);
    process.exit(2);
  }
  if (pointer !== undefined && !(Number.isFinite(pointer?.x) && Number.isFinite(pointer?.y))) {
    console.error(`${args[i + 1]}: the pointer is not a point`);
    process.exit(2);
  }
  if (!Array.isArray(menu) || !menu.every((item) => typeof item === "string")) {
    console.error(`${args[i + 1]}: the menu is not a list of item names`);
    process.exit(2);
  }
  if (click !== undefined && !(Number.isFinite(click?.x) && Number.isFinite(click?.y))) {
    console.error(`${args[i + 1]}: the click is not a point`);
    process.exit(2);
  }
  if (renderer !== undefined && typeof renderer !== "string") {
    console.error(`${args[i + 1]}: the renderer is not a name`);
    process.exit(2);
  }
  if (picture !== undefined && typeof picture !== "string") {
    console.error(`${args[i + 1]}: the picture is not a file name`);
    process.exit(2);
  }
  checks.push({ moviePath: args[i], movie: readFileSync(args[i]), width, height, samples, fps, frame, pointer, renderer,
    menu, click, picture });
}

// One page shows every movie in turn, each in a new player on a clock set
// back to 0 (the player's code is loaded and compiled once). The clock goes
// in before the player's script, so that the player only ever sees it.
const page = `<!doctype html><html><body style="margin:0;background:#808080">
<div id="stage"></div><script>
window.clockNow = 0;
const waiting = new Map();
let nextCallback = 1;
performance.now = () => window.clockNow;
window.requestAnimationFrame = (callback) => { waiting.set(nextCallback, callback); return nextCallback++; };
window.cancelAnimationFrame = (id) => { waiting.delete(id); };
// Moves the clock on and runs what waits for the next animation frame.
window.stepClock = (ms) => {
  window.clockNow += ms;
  const due = [...waiting.values()];
  waiting.clear();
  for (const callback of due) callback(window.clockNow);
  return due.length;
};
</script><script src="/ruffle/ruffle.js"></script><script>
window.RufflePlayer.config = { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "off", contextMenu: "rightClickOnly" };
let player;
window.showMovie = (index, width, height, renderer) => {
  if (player) player.remove();
  waiting.clear();
  window.clockNow = 0;
  window.loaded = false;
  window.failed = undefined;
  player = window.RufflePlayer.newest().createPlayer();
  player.style.width = width + "px";
  player.style.height = height + "px";
  document.getElementById("stage").appendChild(player);
  // Without a graphics card the player answers the pointer's first entry
  // with a notice over the movie; it says nothing of the movie, so it is
  // taken out of the page (while shown it would also keep the player's
  // context menu shut).
  const notice = player.shadowRoot && player.shadowRoot.getElementById("hardware-acceleration-modal");
  if (notice) notice.remove();
  const url = "/movie/" + index + ".swf";
  player.ruffle().load(renderer ? { url, preferredRenderer: renderer } : url).then(() => { window.loaded = true; },
    (e) => { window.failed = String(e); });
};
</script></body></html>`;

// Serves the page, the player's files and the movies, to this machine only.
const server = createServer((req, res) => {
  const path = new URL(req.url, "http://localhost").pathname;
  const movie = /^\/movie\/(\d+)\.swf$/.exec(path);
  if (path === "/") {
    res.writeHead(200, { "content-type": "text/html" });
    res.end(page);
  } else if (movie && Number(movie[1]) < checks.length) {
    res.writeHead(200, { "content-type": "application/x-shockwave-flash" });
    res.end(checks[Number(movie[1])].movie);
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

// Shows movie index at its frame: 0 all samples match, 1 some differ.
async function check(tab, index) {
  const c = checks[index];
  // Room below the movie for the player's context menu when it is used.
  await tab.setViewportSize(c.menu.length > 0 ? { width: Math.max(c.width, 400), height: c.height + 600 }
    : { width: c.width, height: c.height });
  await tab.evaluate(([i, w, h, r]) => window.showMovie(i, w, h, r), [index, c.width, c.height, c.renderer ?? null]);
  // Polled by time: the page's animation frames are the stepped clock's.
  await tab.waitForFunction(() => window.loaded || window.failed, null, { timeout: 90000, polling: 10 });
  const failed = await tab.evaluate(() => window.failed);
  if (failed) throw new Error(`the player refused the movie: ${failed}`);
  // The player's first animation frame, at time 0, shows nothing yet; each
  // step of one frame's time after it shows the next frame, from frame 1.
  // A hair over a frame's time, so that rounding never leaves a step just
  // short of it.
  await tab.waitForFunction(() => window.stepClock(0) > 0, null, { timeout: 90000, polling: 10 });
  const step = (1000 / c.fps) * (1 + 1e-6);
  for (let shown = 0; shown < c.frame; shown++) await tab.evaluate((ms) => window.stepClock(ms), step);
  // The pointer's move is taken at once; the drawing waits for an animation
  // frame, which a step of no time gives without moving the movie on.
  if (c.pointer) {
    await tab.mouse.move(c.pointer.x, c.pointer.y);
    await tab.evaluate(() => window.stepClock(0));
  }
  // The context menu's items and the click reach the player as a user's
  // pointer does; the frame's time that follows lets a jump they cause be
  // drawn (a movie stopped there stays where it went).
  if (c.menu.length > 0 || c.click) {
    for (const item of c.menu) {
      await tab.mouse.click(c.width / 2, c.height / 2, { button: "right" });
      await tab.getByText(item, { exact: true }).click({ timeout: 10000 });
    }
    if (c.click) await tab.mouse.click(c.click.x, c.click.y);
    await tab.evaluate((ms) => window.stepClock(ms), step);
    await tab.evaluate(() => window.stepClock(0));
  }
  // What the last step drew reaches the screen when the browser composes it,
  // which a busy machine may put off: until the samples match, the player
  // draws again with its clock held (a step of no time, which never moves the
  // movie on) and the frame is looked at again, for up to ten seconds.
  const started = Date.now();
  let shot, misses;
  for (;;) {
    shot = await tab.screenshot({ clip: { x: 0, y: 0, width: c.width, height: c.height } });
    const pixel = decodePng(shot);
    misses = c.samples.filter((s) => pixel(s.x, s.y).some((v, i) => Math.abs(v - s.rgb[i]) > (s.tolerance ?? 8)))
      .map((s) => `(${s.x}, ${s.y}): expected ${JSON.stringify(s.rgb)}, shown ${JSON.stringify(pixel(s.x, s.y))}`);
    if (misses.length === 0 || Date.now() - started >= 10000) break;
    await tab.evaluate(() => window.stepClock(0));
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  if (c.picture) writeFileSync(c.picture, shot);
  const shown = `${c.moviePath}, frame ${c.frame}${c.pointer ? `, pointer at (${c.pointer.x}, ${c.pointer.y})` : ""}` +
    c.menu.map((item) => `, menu ${item}`).join("") + (c.click ? `, clicked at (${c.click.x}, ${c.click.y})` : "") +
    (c.renderer ? `, ${c.renderer} renderer` : "");
  for (const m of misses) console.error(`${shown}: ${m}`);
  if (misses.length > 0) console.error(`${shown}: still so after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (misses.length === 0) console.log(`${shown}: ${c.samples.length} sample points as drawn`);
  return misses.length === 0 ? 0 : 1;
}

let status = 0;
const browser = await launchBrowser(chromiumPath);
try {
  const tab = await browser.newPage({ viewport: { width: 200, height: 100 } });
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  for (let index = 0; index < checks.length; index++) {
    try {
      status = Math.max(status, await check(tab, index));
    } catch (error) {
      console.error(`${checks[index].moviePath}: cannot be shown: ${error.message ?? error}`);
      status = 2;
    }
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
