// The web build's size and speed beside the desktop's:
//   node bench/web/web_figures.mjs [SITE_DIR] [DESKTOP_KINGSWAY] [--runs N]
// (build the site with scripts/web.sh build and the desktop game with scripts/play.sh; the
// desktop side runs on one Xvfb of its own when there is no DISPLAY, started before the
// clock runs). It prints
//   download   the site's files compressed as a host would send them (gzip -9; brotli too),
//              and what the first frame waits for (the sounds come after it)
//   first      navigation to the game's first frame on the canvas in headless Chromium (its
//              "kingsway.first-frame" mark), the best of N fresh pages (default 5), with
//              where that page's time went; the desktop's exec to its first frame
//              (--frames 1), best of N, at the same 1280 x 720
//   fps        frames drawn per second while the title fades in (the second after the first
//              frame), in the page at 1280 x 720 on the software rasteriser, beside the
//              frames the loop stepped and the browser's frame callbacks
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { readFileSync, readdirSync, mkdtempSync, rmSync, statSync } from "node:fs";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { join, dirname } from "node:path";
import { tmpdir } from "node:os";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");
const positional = process.argv.slice(2).filter((a, i, all) => !a.startsWith("--") && all[i - 1] !== "--runs");
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 5;
const site = positional[0] || join(root, "build/web/site");
const desktop = positional[1] || join(root, "build/release/kingsway");

// Every file of the site, sub-folders too.
const files = (dir) => readdirSync(dir).flatMap((name) => {
  const path = join(dir, name);
  return statSync(path).isDirectory() ? files(path) : [path];
});
let gzip = 0, brotli = 0, raw = 0, firstRaw = 0, firstGzip = 0;
for (const path of files(site)) {
  const bytes = readFileSync(path);
  raw += bytes.length;
  const g = gzipSync(bytes, { level: 9 }).length;
  gzip += g;
  brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  if (!path.includes("/audio/")) {
    firstRaw += bytes.length;
    firstGzip += g;
  }
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log(`download  ${mb(raw)} as files, ${mb(gzip)} gzip, ${mb(brotli)} brotli (goal: at most 8 MB); ` +
            `before the first frame ${mb(firstRaw)}, ${mb(firstGzip)} gzip`);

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
let fps = 0, stepped = 0, rafs = 0, longest = 0, breakdown = "";
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("kingsway.first-frame").length > 0,
                               null, { timeout: 60000 });
    const marks = await page.evaluate(() =>
      performance.getEntriesByType("mark").filter((m) => m.name.startsWith("kingsway."))
        .map((m) => [m.name.slice(9), m.startTime]));
    const first = marks.find(([name]) => name === "first-frame")[1];
    if (!firsts.length || first < Math.min(...firsts))
      breakdown = marks.map(([name, at]) => `${name} ${at.toFixed(0)}`).join(", ");
    firsts.push(first);
    if (i === 0) {
      // The title fades in over its first second and a half: the frames drawn in the
      // second after the first one, beside the frames the loop stepped and how often the
      // browser called back for a frame, and the longest gap between its calls.
      const figures = await page.evaluate(() => new Promise((resolve) => {
        const counts = () => Object.fromEntries(
          Module.ccall("kingsway_where", "string", ["string"], ["frames"]).split(" ").map((kv) => kv.split("=")));
        const a = counts(), t0 = performance.now();
        let callbacks = 0, last = t0, gap = 0;
        const tick = (now) => {
          ++callbacks;
          gap = Math.max(gap, now - last);
          last = now;
          if (now - t0 < 1000) requestAnimationFrame(tick);
          else {
            const b = counts();
            resolve({ drawn: b.drawn - a.drawn, stepped: b.stepped - a.stepped, callbacks, gap, ms: now - t0 });
          }
        };
        requestAnimationFrame(tick);
      }));
      fps = figures.drawn / (figures.ms / 1000);
      stepped = figures.stepped / (figures.ms / 1000);
      rafs = figures.callbacks / (figures.ms / 1000);
      longest = figures.gap;
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}

// The desktop game's first frame, on the same machine, on an X server started beforehand.
let desktopFirst = NaN;
let xvfb = null;
try {
  let display = process.env.DISPLAY;
  if (!display) {
    xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                 { stdio: ["ignore", "pipe", "ignore"] });
    display = ":" + (await new Promise((resolve) => xvfb.stdout.once("data", (l) => resolve(l.toString().trim()))));
  }
  const work = mkdtempSync(join(tmpdir(), "kingsway-bench-"));
  const runOnce = () => {
    const command = [desktop, "--frames", "1", "--window", "1280x720", "--prefs", join(work, String(Math.random()))];
    const started = Date.now();
    const out = spawnSync(command[0], command.slice(1), {
      env: { ...process.env, DISPLAY: display, KINGSWAY_FRAME_STATS: "1", SDL_AUDIODRIVER: "dummy",
             KINGSWAY_NO_DIALOGS: "1" },
      stdio: ["ignore", "ignore", "pipe"],
    }).stderr.toString();
    const line = out.split("\n").find((l) => l.startsWith("first-frame "));
    return line ? Number(BigInt(line.split(" ")[1]) / 1000000n) - started : NaN;
  };
  const times = Array.from({ length: runs }, runOnce).filter((v) => !Number.isNaN(v));
  if (times.length) desktopFirst = Math.min(...times);
  rmSync(work, { recursive: true, force: true });
} catch (e) {
  console.log(`(no desktop figure: ${e.message.split("\n")[0]})`);
} finally {
  if (xvfb) xvfb.kill();
}
const pageFirst = Math.min(...firsts);
console.log(`first     page ${pageFirst.toFixed(0)} ms, desktop ${desktopFirst.toFixed(0)} ms` +
            (Number.isNaN(desktopFirst) ? "" : `, ratio ${(pageFirst / desktopFirst).toFixed(2)} (goal: at most 1.5)`));
console.log(`          the best page's marks (ms from navigation): ${breakdown}`);
console.log(`fps       ${fps.toFixed(1)} frames drawn a second while the title fades in (${stepped.toFixed(1)} stepped), ` +
            `${rafs.toFixed(1)} frame callbacks a second, longest gap ${longest.toFixed(1)} ms (goal: 60)`);
