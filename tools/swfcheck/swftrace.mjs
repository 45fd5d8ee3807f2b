// Plays a movie in an independent player (Ruffle, in headless chromium driven
// by playwright-core, as swfrender.mjs does) and prints what its scripts
// trace, one line each, in order.
//
//   node swftrace.mjs <movie.swf> <lines> [<x> <y> <lines before the click>]
//
// The movie is watched until it has traced <lines> lines and then for one
// second more, so that lines beyond those expected show too; or until 60
// seconds pass. The movies are meant to stop themselves.
//
// With a point, the player (100 by 100 pixels, the movie scaled to fit) is
// clicked there as a user clicks, once the movie has traced the lines given
// before the click: a button's events run on the click.
//
// A page the movie asks to open (getURL into a window) is not opened: it shows
// as a line "getURL <url> <target>" among the traced ones.
//
// Exit codes: 0 the movie played (whatever it traced), 2 the movie could not be
// played, 77 chromium is not installed (tools/install-deps.sh installs it).

import { createServer } from "node:http";
import { readFileSync, existsSync } from "node:fs";
import { join, dirname, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./browser.mjs";

const chromiumPath = "/usr/bin/chromium";
const here = dirname(fileURLToPath(import.meta.url));
const ruffleDir = join(here, "node_modules", "@ruffle-rs", "ruffle");

const [moviePath, linesText, ...clickText] = process.argv.slice(2);
const lines = Number(linesText);
const [clickX, clickY, beforeClick] = clickText.map(Number);
const clicks = clickText.length === 3;
if (moviePath === undefined || !Number.isInteger(lines) || lines < 0 ||
    (clickText.length !== 0 && !clicks) ||
    (clicks && !(Number.isFinite(clickX) && Number.isFinite(clickY) &&
                 Number.isInteger(beforeClick) && beforeClick >= 0))) {
  console.error("usage: node swftrace.mjs <movie.swf> <lines> [<x> <y> <lines before the click>]");
  process.exit(2);
}
if (!existsSync(chromiumPath)) {
  console.error(`${chromiumPath} is missing: run tools/install-deps.sh`);
  process.exit(77);
}
const movie = readFileSync(moviePath);

// The player takes a trace observer only once its instance exists, which is
// when load() settles; the server holds the movie back until the page says
// the observer is in place, so that the first frame's lines are caught too.
const page = `<!doctype html><html><body style="margin:0">
<div id="stage"></div><script src="/ruffle/ruffle.js"></script><script>
window.RufflePlayer.config = { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  letterbox: "off", contextMenu: "off", openUrlMode: "allow" };
window.traces = [];
window.open = (url, target) => { window.traces.push("getURL " + url + " " + target); return null; };
const player = window.RufflePlayer.newest().createPlayer();
player.style.width = "100px";
player.style.height = "100px";
document.getElementById("stage").appendChild(player);
player.ruffle().load("/movie.swf").then(() => {
  player.ruffle().traceObserver = (line) => window.traces.push(String(line));
  window.loaded = true;
  return fetch("/observing");
}).catch((e) => { window.failed = String(e); });
</script></body></html>`;

let observing;
const observed = new Promise((resolve) => { observing = resolve; });

// Serves the page, the player's files and the movie, to this machine only.
const server = createServer(async (req, res) => {
  const path = new URL(req.url, "http://localhost").pathname;
  if (path === "/") {
    res.writeHead(200, { "content-type": "text/html" });
    res.end(page);
  } else if (path === "/observing") {
    observing();
    res.writeHead(204);
    res.end();
  } else if (path === "/movie.swf") {
    await observed;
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
const browser = await launchBrowser(chromiumPath);
try {
  const tab = await browser.newPage({ viewport: { width: 100, height: 100 } });
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  await tab.waitForFunction(() => window.loaded || window.failed, null, { timeout: 90000 });
  const failed = await tab.evaluate(() => window.failed);
  if (failed) throw new Error(`the player refused the movie: ${failed}`);
  if (clicks) {
    await tab.waitForFunction((n) => window.traces.length >= n, beforeClick, { timeout: 60000 })
      .catch(() => {});
    // Without a graphics card the player answers the pointer's first entry
    // with a notice over the movie, which would take the click: it says
    // nothing of the movie and is taken out of the page (as swfrender.mjs
    // does). A press and a release apart, as a hand makes them: the player
    // sees the pointer over the button first.
    await tab.evaluate(() => {
      const player = document.querySelector("#stage > *");
      const notice = player?.shadowRoot?.getElementById("hardware-acceleration-modal");
      if (notice) notice.remove();
    });
    await tab.mouse.move(clickX, clickY);
    await tab.waitForTimeout(200);
    await tab.mouse.down();
    await tab.waitForTimeout(100);
    await tab.mouse.up();
  }
  // Too few lines is for the caller to report, with the lines that did come.
  await tab.waitForFunction((n) => window.traces.length >= n, lines, { timeout: 60000 })
    .catch(() => {});
  await tab.waitForTimeout(1000);
  for (const line of await tab.evaluate(() => window.traces)) console.log(line);
  status = 0;
} catch (error) {
  console.error(`${moviePath}: cannot be played: ${error.message ?? error}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
