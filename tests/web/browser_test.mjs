// Plays the web build in the system's Chromium with real clicks, drags and keys, served by
// a plain static file server (or, with --isolate, one that sends the cross-origin
// isolation headers): the intro and the consent, levels solved by clicks and by a drag,
// undo, a hint, the level selector, German, a level pasted from a code and one opened
// from a share link, a reload that keeps the progress and the language, and the 3D
// board, full screen on F11, the sound starting with the first gesture, and a phone-sized
// page played by touch. Pictures are checked by their pixels; the browser's console must stay free of
// errors.
//   node browser_test.mjs SITE_DIR LEVELS_TOOL LEVELS_JSON [--isolate] [--shots DIR]
import { spawn, execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { decodePng, changedShare, colourCount } from "./png.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const [site, levelsTool, levelsJson] = args;
const isolate = args.includes("--isolate");
const shotsAt = args.indexOf("--shots");
const shots = shotsAt >= 0 ? args[shotsAt + 1] : null;
if (!site || !levelsTool || !levelsJson) {
  console.error("usage: node browser_test.mjs SITE_DIR LEVELS_TOOL LEVELS_JSON [--isolate]");
  process.exit(2);
}

function fail(message) {
  throw new Error(message);
}

// The browser: the one on PATH unless KINGSWAY_CHROMIUM names another.
function findChromium() {
  if (process.env.KINGSWAY_CHROMIUM) return process.env.KINGSWAY_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  fail("no chromium on PATH (scripts/setup.sh web installs it)");
}

function startServer() {
  const server = spawn("python3", [join(here, "../../scripts/web-serve.py"), "--port", "0",
                                   ...(isolate ? ["--isolate"] : []), site],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => resolve({ server, url: line.toString().trim() }));
    server.once("exit", (code) => reject(new Error(`the file server exited (${code})`)));
  });
}

const code = (level) =>
  execFileSync(levelsTool, ["encode", levelsJson, "--level", String(level)]).toString().trim();

const { server, url } = await startServer();
const errors = [];
let browser;
try {
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
  // One profile for the whole run, so that a reload finds what the game stored.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 },
                                             locale: "en-US" });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  const page = await context.newPage();
  page.on("console", (m) => {
    const text = m.text();
    if (m.type() === "error" || /GL_INVALID|WebGL: /.test(text)) errors.push(`console: ${text}`);
  });
  page.on("pageerror", (e) => errors.push(`page: ${e.message}`));

  const ask = (what) =>
    page.evaluate((w) => (window.Module && Module.ccall
                           ? Module.ccall("kingsway_where", "string", ["string"], [w]) : ""), what);
  async function until(what, test, description, timeout = 20000) {
    const end = Date.now() + timeout;
    let last = "";
    while (Date.now() < end) {
      last = await ask(what);
      if (test(last)) return last;
      await page.waitForTimeout(100);
    }
    fail(`${description}: "${what}" was "${last}" after ${timeout} ms`);
  }
  const point = async (what) => {
    const at = await until(what, (v) => v !== "", `${what} on screen`);
    const [x, y] = at.split(",").map(Number);
    return { x, y };
  };
  const tap = async (id) => {
    const p = await point(`control ${id}`);
    await page.mouse.click(p.x, p.y);
  };
  // Taps a control until `done` holds (a panel fading in takes no taps yet).
  const tapUntil = async (id, done, description) => {
    for (let tries = 0; tries < 6; ++tries) {
      await tap(id);
      const end = Date.now() + 2500;
      while (Date.now() < end) {
        if (await done()) return;
        await page.waitForTimeout(100);
      }
    }
    fail(`tapping ${id}: ${description} never came`);
  };
  const playable = async () => (await ask("playable")) === "yes";
  const square = async (x, y) => {
    await until("playable", (v) => v === "yes", "the board taking moves");
    const p = await point(`square ${x} ${y}`);
    await page.mouse.click(p.x, p.y);
    await page.waitForTimeout(250);
  };
  const levelIs = (n) => until("level", (v) => v === String(n), `level ${n} in progress`);
  let shotCount = 0;
  const shot = async (name) => {
    const png = await page.screenshot();
    if (shots) writeFileSync(join(shots, `${++shotCount}-${name}.png`), png);
    return decodePng(png);
  };
  async function open(address) {
    await page.goto(address);
    await page.waitForFunction(() => {
      const cover = document.getElementById("loading");
      return cover.classList.contains("done") || cover.classList.contains("failed");
    }, null, { timeout: 60000 });
    if (await page.evaluate(() => document.getElementById("loading").classList.contains("failed")))
      fail("the page says: " + await page.textContent("#loading-status"));
  }

  // The title, then the consent on a first run.
  await open(url);
  if ((await page.evaluate(() => window.crossOriginIsolated)) !== isolate)
    fail(`the page is ${isolate ? "not " : ""}cross-origin isolated`);
  // The title fades in: its crown's gold disc at the top.
  let title, crown;
  for (let tries = 0; tries < 30; ++tries) {
    title = await shot("title");
    crown = title.at(570, 160);
    if (crown[0] > 180 && crown[1] > 140 && crown[2] < 150) break;
    await page.waitForTimeout(200);
  }
  if (!(crown[0] > 180 && crown[1] > 140 && crown[2] < 150)) fail(`the title's crown is ${crown}`);
  if (changedShare(title, title, [0, 0, 1280, 720]) !== 0) fail("a picture differs from itself");

  // Sound waits for the player's first gesture: until then the page's audio output is
  // silent and not running.
  const sound = () => page.evaluate(() => ({
    state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none",
    heard: !!(Module.kingswaySound && Module.kingswaySound.heard),
  }));
  {
    const { state, heard } = await sound();
    if (state === "running" || heard) fail(`sound before any gesture: ${state}, heard ${heard}`);
  }

  // Full screen on F11 (the first gesture): the page asks the browser for it, and the game
  // draws again at the size the canvas then has. A headless browser keeps its window's
  // size, so the test gives the page the screen's size as a browser's full screen would.
  await page.exposeFunction("kingswayTestFullscreen", (on) =>
    page.setViewportSize(on ? { width: 1600, height: 900 } : { width: 1280, height: 720 }));
  await page.evaluate(() => document.addEventListener("fullscreenchange",
    () => window.kingswayTestFullscreen(!!document.fullscreenElement)));
  await page.keyboard.press("F11");
  await until("drawn-size", (v) => v === "1600x900", "a frame drawn at the full screen's size");
  if (!(await page.evaluate(() => !!document.fullscreenElement))) fail("F11 did not ask for full screen");
  {
    // The title's crown stays centred at the new size: its gold sits about the middle.
    await page.waitForTimeout(300);
    const wide = await shot("fullscreen");
    if (wide.width !== 1600 || wide.height !== 900) fail(`the full screen shot is ${wide.width}x${wide.height}`);
    let sum = 0, count = 0;
    for (let y = 0; y < 450; y += 3)
      for (let x = 0; x < 1600; x += 3) {
        const [r, g, b] = wide.at(x, y);
        if (r > 180 && g > 140 && b < 150) sum += x, ++count;
      }
    if (count < 50 || Math.abs(sum / count - 800) > 60)
      fail(`the crown at full screen: ${count} gold pixels about x=${count ? (sum / count).toFixed(0) : "-"}`);
  }
  await page.keyboard.press("F11");
  await until("drawn-size", (v) => v === "1280x720", "a frame drawn back at the page's size");
  if (await page.evaluate(() => !!document.fullscreenElement)) fail("the second F11 left full screen on");

  // The gesture let the sound start: the output runs and has carried the music.
  {
    const end = Date.now() + 10000;
    let now = await sound();
    while (!(now.state === "running" && now.heard) && Date.now() < end) {
      await page.waitForTimeout(200);
      now = await sound();
    }
    if (!(now.state === "running" && now.heard)) fail(`no sound after a gesture: ${now.state}, heard ${now.heard}`);
  }
  const soundsAtStart = Number(await ask("sounds"));
  if (!(soundsAtStart >= 1)) fail(`the game started ${soundsAtStart} sounds`);
  await tap("intro");
  await page.waitForTimeout(2500);
  await tapUntil("consent.accept", playable, "a board that takes moves");
  await levelIs(1);

  // Level 1 by two clicks, level 2 by a drag, 3 to 5 by clicks.
  await point("control hud.undo");
  await square(1, 1);
  await square(0, 1);
  await levelIs(2);
  {
    await until("playable", (v) => v === "yes", "the board taking moves");
    const from = await point("square 1 1"), to = await point("square 0 2");
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 8; ++i) {
      await page.mouse.move(from.x + ((to.x - from.x) * i) / 8, from.y + ((to.y - from.y) * i) / 8);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
  }
  await levelIs(3);
  for (const [level, to] of [[3, [3, 0]], [4, [2, 2]], [5, [1, 0]]]) {
    await until("board", (v) => v.endsWith(`.${level}`), `level ${level} on the board`);
    await square(1, 1);
    await square(...to);
    await levelIs(level + 1);
  }
  // The break between levels shows its stand-in ad: closed like any player would.
  await tapUntil("ad.close", playable, "the board after the ad");
  await page.waitForTimeout(1500);

  // Level 6: a rook's move, then undo puts the board back as it was.
  const boardBox = await (async () => {
    const a = await point("square 0 0"), b = await point("square 3 2");
    const pad = 40;
    return [Math.max(0, Math.round(a.x - pad)), Math.max(0, Math.round(a.y - pad)),
            Math.min(1280, Math.round(b.x + pad)), Math.min(720, Math.round(b.y + pad))];
  })();
  await page.mouse.move(5, 5);
  await page.waitForTimeout(600);
  const before = await shot("level6");
  await square(1, 1);
  await square(1, 0);
  await page.mouse.move(5, 5);
  await page.waitForTimeout(1200);
  const moved = await shot("level6-moved");
  if (changedShare(before, moved, boardBox) < 0.01) fail("the rook's move changed nothing on the board");
  await page.keyboard.press("Control+z");
  await page.waitForTimeout(1200);
  const undone = await shot("level6-undone");
  const left = changedShare(before, undone, boardBox);
  if (left > 0.005) fail(`after undo ${(left * 100).toFixed(1)} % of the board still differs`);

  // A hint marks a move on the board.
  await tap("hud.hint");
  await page.mouse.move(5, 5);
  await page.waitForTimeout(1500);
  const hinted = await shot("level6-hint");
  if (changedShare(undone, hinted, boardBox) < 0.002) fail("the hint shows nothing on the board");

  // The level selector takes the player back to level 1.
  await tap("hud.levels");
  await page.waitForTimeout(600);
  await tap("levels.1");
  await until("board", (v) => v.endsWith(".1"), "level 1 from the level selector");

  // German, from the language menu.
  await tap("hud.settings");
  await page.waitForTimeout(600);
  await tap("hud.language");
  await page.waitForTimeout(600);
  await tap("language.de");
  await until("language", (v) => v === "de", "the game in German");
  // The label names the level on the board (1), not the furthest one reached.
  await until("label", (v) => v === "Level 1", "the label of level 1 in German");
  const german = await shot("german");
  // The buttons under the board say it in German now.
  if (changedShare(undone, german, [330, 520, 950, 605]) < 0.01) fail("the buttons did not change language");
  await page.keyboard.press("Escape");
  await page.waitForTimeout(400);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(600);

  // A level pasted from its code through the clipboard into My levels.
  await page.evaluate((text) => navigator.clipboard.writeText(text), code(7));
  await tap("hud.levels");
  await page.waitForTimeout(600);
  await tap("levels.mine");
  await page.waitForTimeout(600);
  await tap("mylevels.paste");
  await point("control mylevels.play.1");

  // The editor's "Copy link" on that level puts a link to this page holding its code.
  await tap("mylevels.edit.1");
  await page.waitForTimeout(800);
  await tap("editor.link");
  await page.waitForTimeout(300);
  const link = await page.evaluate(() => navigator.clipboard.readText());
  const expected = url + "#level=" + encodeURIComponent(code(7));
  if (link !== expected) fail(`the editor copied "${link}", not "${expected}"`);
  await tap("editor.close");
  await page.waitForTimeout(800);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(600);

  // A share link opens its level on the board.
  await page.evaluate((c) => { location.hash = "level=" + encodeURIComponent(c); }, code(8));
  // My levels' second level (the pasted one is the first), as the board numbers own levels.
  await until("board", (v) => v === "ZVB1.100002", "the shared level on the board");
  const progress = await ask("progress");
  if (Number(progress) < 6) fail(`progress is ${progress} after five levels`);

  // Picks, moves and menus played their sounds.
  {
    const played = Number(await ask("sounds"));
    if (!(played > soundsAtStart + 5)) fail(`only ${played - soundsAtStart} sounds after the first`);
  }

  // A reload keeps the progress, the language and the player's own levels; ?3d shows the
  // board in 3D.
  const mine = await ask("mylevels");
  if (!(Number(mine) >= 1)) fail(`${mine} levels of the player's own before the reload`);
  await page.waitForTimeout(500);
  await open(url + "?3d");
  await until("language", (v) => v === "de", "German after a reload");
  await until("progress", (v) => v === progress, "the progress after a reload");
  await until("mylevels", (v) => v === mine, "the player's own levels after a reload");
  await tapUntil("intro", playable, "the board after the title");
  await until("board", (v) => v !== "", "a board after the reload");
  await point("control hud.undo");
  await page.mouse.move(5, 5);
  await page.waitForTimeout(1500);
  const lit = await shot("3d");
  const colours = colourCount(lit, [320, 120, 960, 600]);
  const flat = colourCount(before, boardBox);
  if (colours <= flat * 1.5) fail(`the 3D board has ${colours} colours, the flat one ${flat}`);

  // No frames while the board rests.
  const drawn = Number(await page.evaluate(() => Module._kingsway_frames_drawn()));
  await page.waitForTimeout(1500);
  const after = Number(await page.evaluate(() => Module._kingsway_frames_drawn()));
  if (after - drawn > 2) fail(`${after - drawn} frames drawn in 1.5 s at rest`);

  // A phone-sized portrait page plays by touch: a fresh profile, the title and the consent
  // tapped, level 1 solved by two taps.
  {
    const phone = await browser.newContext({ viewport: { width: 390, height: 844 },
                                             hasTouch: true, isMobile: true, locale: "en-US" });
    const touch = await phone.newPage();
    touch.on("console", (m) => { if (m.type() === "error") errors.push(`phone console: ${m.text()}`); });
    touch.on("pageerror", (e) => errors.push(`phone page: ${e.message}`));
    await touch.goto(url);
    await touch.waitForFunction(() => document.getElementById("loading").classList.contains("done"),
                                null, { timeout: 60000 });
    const askPhone = (what) =>
      touch.evaluate((w) => Module.ccall("kingsway_where", "string", ["string"], [w]), what);
    const at = async (what) => {
      for (let i = 0; i < 100; ++i) {
        const v = await askPhone(what);
        if (v) return v.split(",").map(Number);
        await touch.waitForTimeout(100);
      }
      fail(`phone: ${what} never on screen`);
    };
    const untilPhone = async (what, want, description) => {
      for (let i = 0; i < 200; ++i) {
        if ((await askPhone(what)) === want) return;
        await touch.waitForTimeout(100);
      }
      fail(`phone: ${description}`);
    };
    await touch.touchscreen.tap(...(await at("control intro")));
    await touch.waitForTimeout(2500);
    for (let i = 0; i < 6 && (await askPhone("playable")) !== "yes"; ++i) {
      await touch.touchscreen.tap(...(await at("control consent.accept")));
      await touch.waitForTimeout(2000);
    }
    await untilPhone("playable", "yes", "the board never took moves after the consent");
    await touch.touchscreen.tap(...(await at("square 1 1")));
    await touch.waitForTimeout(300);
    await touch.touchscreen.tap(...(await at("square 0 1")));
    await untilPhone("level", "2", "two taps did not solve level 1");
    await phone.close();
  }

  if (errors.length) fail("the browser reported errors:\n  " + errors.join("\n  "));
  console.log(`browser test passed (${isolate ? "isolated" : "plain"} host)`);
} catch (e) {
  if (shots && browser) {
    for (const c of browser.contexts())
      for (const p of c.pages()) await p.screenshot({ path: join(shots, "failed.png") }).catch(() => {});
  }
  throw e;
} finally {
  if (browser) await browser.close();
  server.kill();
}
