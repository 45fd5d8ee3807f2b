// Starts the headless browser the checks show movies in. The browser keeps a
// socket in its temporary folder, and a socket's path may not be longer than
// about a hundred bytes: a test run's nested temporary folders are deeper than
// that, so the browser gets a short private folder of its own, removed when
// it closes.
//
// A test run starts many checks side by side, and a dozen browsers at once
// starve each other until their movies miss the checks' time limits; so no
// more than a few browsers run at once on this machine (ONDREL_BROWSERS, 4
// unless set). A check waits for a free place before its browser starts. The
// places are files holding their holder's process number; one whose holder
// has gone is free again. They only spread the load: two holders of one place
// after a race cost nothing but time.
import { mkdtempSync, rmSync, writeFileSync, readFileSync, unlinkSync } from "node:fs";
import { chromium } from "playwright-core";

const places = Math.max(1, Number(process.env.ONDREL_BROWSERS ?? 4) || 4);

function holderAlive(path) {
  let pid;
  try {
    pid = Number(readFileSync(path, "utf8"));
  } catch {
    return false;
  }
  // A place just taken may not have its number written yet.
  if (!Number.isInteger(pid) || pid <= 0) return true;
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === "EPERM";
  }
}

async function takePlace() {
  for (;;) {
    for (let i = 1; i <= places; ++i) {
      const path = `/tmp/ondrel-browser-${i}`;
      try {
        writeFileSync(path, String(process.pid), { flag: "wx" });
        return path;
      } catch (error) {
        if (error.code !== "EEXIST") return null;
        if (!holderAlive(path)) {
          try { unlinkSync(path); } catch {}
        }
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 100 + Math.random() * 200));
  }
}

function releasePlace(path) {
  if (path === null) return;
  try {
    if (readFileSync(path, "utf8") === String(process.pid)) unlinkSync(path);
  } catch {}
}

export async function launchBrowser(executablePath) {
  const place = await takePlace();
  process.on("exit", () => releasePlace(place));
  const folder = mkdtempSync("/tmp/swfcheck-");
  try {
    // Chromium's sandbox refuses to start for root; the page only shows our own movies.
    const browser = await chromium.launch({ executablePath, headless: true,
      args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
      env: { ...process.env, TMPDIR: folder } });
    browser.on("disconnected", () => {
      rmSync(folder, { recursive: true, force: true });
      releasePlace(place);
    });
    return browser;
  } catch (error) {
    rmSync(folder, { recursive: true, force: true });
    releasePlace(place);
    throw error;
  }
}
