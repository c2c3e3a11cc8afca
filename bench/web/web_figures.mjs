// The web build's size and speed beside the desktop's:
//   node bench/web/web_figures.mjs [SITE_DIR] [DESKTOP_KINGSWAY]
// (build the site with scripts/web.sh build and the desktop game with scripts/play.sh; the
// desktop side runs under xvfb-run when there is no DISPLAY). It prints
//   download   the site's files compressed as a host would send them (gzip -9; brotli too)
//   first      navigation to the first frame on the canvas in headless Chromium, the best of
//              three fresh starts; the desktop's exec to its first frame (--frames 1), best
//              of three, at the same 1280 x 720
//   fps        frames drawn per second while the title animates, in the page at 1280 x 720
//              on the software rasteriser
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { readFileSync, readdirSync, mkdtempSync, rmSync } from "node:fs";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { join, dirname } from "node:path";
import { tmpdir } from "node:os";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");
const site = process.argv[2] || join(root, "build/web/site");
const desktop = process.argv[3] || join(root, "build/release/kingsway");

let gzip = 0, brotli = 0, raw = 0;
for (const name of readdirSync(site)) {
  const bytes = readFileSync(join(site, name));
  raw += bytes.length;
  gzip += gzipSync(bytes, { level: 9 }).length;
  brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log(`download  ${mb(raw)} as files, ${mb(gzip)} gzip, ${mb(brotli)} brotli (goal: at most 8 MB)`);

const server = spawn("python3", [join(root, "scripts/web-serve.py"), "--port", "0", site],
                     { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => server.stdout.once("data", (l) => resolve(l.toString().trim())));
const chromiumPath = process.env.KINGSWAY_CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const firsts = [];
let fps = 0, rafs = 0, longest = 0;
try {
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("done"),
                               null, { timeout: 60000 });
    firsts.push(await page.evaluate(() => performance.now()));
    if (i === 0) {
      // The title fades in and its prompt pulses: frames drawn over two seconds.
      // Beside them, how often the browser called back for a frame, and the longest gap.
      const figures = await page.evaluate(() => new Promise((resolve) => {
        const a = Module._kingsway_frames_drawn(), t0 = performance.now();
        let callbacks = 0, last = t0, gap = 0;
        const tick = (now) => {
          ++callbacks;
          gap = Math.max(gap, now - last);
          last = now;
          if (now - t0 < 2000) requestAnimationFrame(tick);
          else resolve({ drawn: Module._kingsway_frames_drawn() - a, callbacks, gap, ms: now - t0 });
        };
        requestAnimationFrame(tick);
      }));
      fps = figures.drawn / (figures.ms / 1000);
      rafs = figures.callbacks / (figures.ms / 1000);
      longest = figures.gap;
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}

// The desktop game's first frame, on the same machine.
let desktopFirst = NaN;
try {
  const work = mkdtempSync(join(tmpdir(), "kingsway-bench-"));
  const runOnce = () => {
    const command = [desktop, "--frames", "1", "--window", "1280x720", "--prefs", join(work, String(Math.random()))];
    const wrapped = process.env.DISPLAY ? command
      : ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", ...command];
    const started = Date.now();
    const out = spawnSync(wrapped[0], wrapped.slice(1), {
      env: { ...process.env, KINGSWAY_FRAME_STATS: "1", SDL_AUDIODRIVER: "dummy", KINGSWAY_NO_DIALOGS: "1" },
      stdio: ["ignore", "ignore", "pipe"],
    }).stderr.toString();
    const line = out.split("\n").find((l) => l.startsWith("first-frame "));
    return line ? Number(BigInt(line.split(" ")[1]) / 1000000n) - started : NaN;
  };
  const runs = [runOnce(), runOnce(), runOnce()].filter((v) => !Number.isNaN(v));
  if (runs.length) desktopFirst = Math.min(...runs);
  rmSync(work, { recursive: true, force: true });
} catch (e) {
  console.log(`(no desktop figure: ${e.message.split("\n")[0]})`);
}
const pageFirst = Math.min(...firsts);
console.log(`first     page ${pageFirst.toFixed(0)} ms, desktop ${desktopFirst.toFixed(0)} ms` +
            (Number.isNaN(desktopFirst) ? "" : `, ratio ${(pageFirst / desktopFirst).toFixed(2)} (goal: at most 1.5)`));
console.log(`fps       ${fps.toFixed(1)} frames drawn a second while the title animates, ` +
            `${rafs.toFixed(1)} frame callbacks a second, longest gap ${longest.toFixed(1)} ms (goal: 60)`);
