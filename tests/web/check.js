// The browser build played in Debian's headless Chromium, as a phone's browser would load it:
// a scripted match reaches its frame count with its trace on the page, the same twice over; the
// saved store survives a reload, and two pages playing at once both keep their matches; a phone
// held either way shows the whole match; one tap starts the sound; a broken file or a bad address
// says what went wrong on the page; the site stays small. It prints how fast the game starts and
// plays on a phone-sized page with the CPU slowed 4 and 6 times (figures only: they depend on
// the machine).
//
// Usage: node tests/web/check.js SITE_URL SHOT_DIR
// Prints one line per check and the figures; exits 1 on the first failed check.
"use strict";
const path = require("path");
const zlib = require("zlib");
const { chromium } = require(path.join(__dirname, "node_modules", "playwright-core"));

const site = process.argv[2] || "http://127.0.0.1:8765/";
const shots = process.argv[3] || ".";
let failed = false;

function check(ok, what, detail) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failed = true;
}

/// Every shown control a finger can press at least 48 of the player's units a side and every
/// shown text at least 12 high, from the trace's rectangles and its pixel ratio.
function checkSizes(trace, where) {
  const ratio = trace.screen.pixelRatio;
  const small = [];
  for (const [name, c] of Object.entries(trace.controls))
    if (c.shown && c.rect && (c.rect[2] < 48 * ratio - 0.5 || c.rect[3] < 48 * ratio - 0.5))
      small.push(`${name} ${(c.rect[2] / ratio).toFixed(1)}x${(c.rect[3] / ratio).toFixed(1)}`);
  for (const [name, l] of Object.entries(trace.labelLayout))
    if (trace.labels[name] && l.textHeight < 12 * ratio - 0.05) small.push(`${name} ${(l.textHeight / ratio).toFixed(1)} high`);
  check(small.length === 0, `${where}: every control 48 units a side, every text 12 high`, small.join(", "));
}

/// Loads the page with these options and waits for a counted run to put its trace line up.
async function runToTrace(page, query, timeout = 120000) {
  const started = Date.now();
  await page.goto(site + "index.html?" + query);
  await page.waitForFunction(() => document.getElementById("trace").textContent.length > 0, null, { timeout });
  const trace = JSON.parse(await page.evaluate(() => document.getElementById("trace").textContent));
  const counter = await page.evaluate(() => ({ frames: Module.frames, ms: Module.frameMs,
                                                memory: Module.HEAP8 ? Module.HEAP8.length : 0 }));
  return { trace, counter, wall: Date.now() - started };
}

/// What a page shows in place of its loading text: a broken .wasm, a .data that fails to arrive,
/// a bad option in the address. Each must be one readable sentence, on the page.
async function failures(browser, shotDir) {
  const cases = [
    ["a broken .wasm", "mode=crazy", "knockabout.wasm", { status: 200, contentType: "application/wasm", body: "not wasm" },
     /could not be loaded .*Reload the page/],
    ["a .data that fails to arrive", "mode=crazy", "knockabout.data", { status: 404, body: "" },
     /files could not be downloaded.*Check the connection/],
    ["a bad option in the address", "players=3", null, null, /^--players needs 1 or 2, not "3"$/],
  ];
  for (const [what, query, file, answer, expect] of cases) {
    const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625,
                                               isMobile: true, hasTouch: true, serviceWorkers: "block" });
    if (file) await context.route("**/" + file, (route) => route.fulfill(answer));
    const p = await context.newPage();
    await p.goto(site + "index.html?" + query);
    const shown = await p.waitForFunction(() => {
      const s = document.getElementById("status");
      return s && s.className === "failed" ? s.textContent : null;
    }, null, { timeout: 30000 }).then((h) => h.jsonValue(), () => "nothing but the loading text");
    check(expect.test(shown), `${what} is said on the page`, shown);
    const file_ = path.join(shotDir, `web-failed-${what.replace(/[^a-z]+/g, "-").replace(/^-|-$/g, "")}.png`);
    await p.screenshot({ path: file_ });
    console.log(`shot: ${file_}`);
    await context.close();
  }
}

/// The site's files as a phone downloads them, gzipped, must come to at most 1 MB.
async function siteSize() {
  const files = ["index.html", "knockabout.js", "knockabout.wasm", "knockabout.data", "manifest.webmanifest",
                 "service-worker.js", "icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
                 "apple-touch-icon.png"];
  let raw = 0, gzipped = 0;
  const missing = [];
  for (const f of files) {
    const r = await fetch(site + f);
    if (!r.ok) { missing.push(f); continue; }
    const bytes = Buffer.from(await r.arrayBuffer());
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  check(missing.length === 0, "the site has every file it names", missing.join(", "));
  console.log(`figures: the site is ${(raw / 1e6).toFixed(2)} MB, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
  check(gzipped <= 1e6, "the site is at most 1 MB gzipped", `${gzipped} bytes`);
}

/// The frame at which the phone figures' script presses FIGHT!: three seconds of menus at 60 frames
/// a second, as a player reads them, before the match.
const kFightFrame = 180;
const kToTheMatch = `30 click play\n60 click two-player\n90 click crazy\n${kFightFrame} click fight\n`;

/// A phone-sized page held one way, with the CPU slowed by `rate`, from a cold cache: the menus,
/// then a two-bot match from FIGHT! for 10 s. Printed only: the figures are the machine's. Returns
/// them for the table.
async function phoneFigures(browser, rate, [w, h, name]) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 2.625,
                                             isMobile: true, hasTouch: true, serviceWorkers: "block" });
  // Each display frame: when it ran, the game's own work since the last (Module.frameMs), the
  // game's frame count and the canvas's pixels to a CSS pixel; when the sound asked for more
  // samples; when the first tap ended and when an audio context was first seen running.
  await context.addInitScript(() => {
    window.kaLog = { frames: [], sound: [], first: 0, tap: 0, running: 0 };
    document.addEventListener("touchend", () => { if (!kaLog.tap) kaLog.tap = performance.now(); }, true);
    const Native = window.AudioContext;
    if (Native && Native.prototype.createScriptProcessor) {
      const make = Native.prototype.createScriptProcessor;
      Native.prototype.createScriptProcessor = function (...a) {
        const node = make.apply(this, a);
        let handler = null;
        Object.defineProperty(node, "onaudioprocess", {
          get: () => handler,
          set: (f) => { handler = f; },
        });
        node.addEventListener("audioprocess", (e) => {
          kaLog.sound.push(performance.now());
          if (handler) handler(e);
        });
        return node;
      };
    }
    let lastMs = 0;
    const tick = (t) => {
      // eslint-disable-next-line no-undef
      if (!kaLog.running && typeof audioContexts !== "undefined" && audioContexts.some((c) => c.state === "running"))
        kaLog.running = performance.now();
      if (window.Module && Module.frames > 0) {
        if (!kaLog.first) kaLog.first = performance.now();
        const c = document.getElementById("canvas");
        kaLog.frames.push([t, Module.frameMs - lastMs, Module.frames, c.width / Math.max(1, c.clientWidth)]);
        lastMs = Module.frameMs;
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const p = await context.newPage();
  const cdp = await context.newCDPSession(p);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await p.goto(site + "index.html?bot=both&seed=5&input=" + encodeURIComponent(kToTheMatch));
  await p.waitForFunction(() => window.Module && Module.frames >= 1, null, { timeout: 120000, polling: 10 });
  await p.touchscreen.tap(Math.round(w / 2), Math.round(h / 2));  // sound runs only after a gesture
  await p.waitForFunction((n) => Module.frames >= n, kFightFrame, { timeout: 120000, polling: 50 });
  await p.waitForTimeout(10500);
  const log = await p.evaluate(() => Object.assign(kaLog, { started: Module.soundsStarted || [] }));
  // Whatever resolution the page settled on (that is the machine's), the canvas is drawn at it
  // whole: its backing store is the page's size at the page's scale.
  const drawnAt = await p.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight], scale: Module.drawScale };
  });
  check(Math.abs(drawnAt.width - drawnAt.css[0] * drawnAt.scale) <= 1 &&
        Math.abs(drawnAt.height - drawnAt.css[1] * drawnAt.scale) <= 1 && [1.5, 1.25, 1].includes(drawnAt.scale),
        `${name} at CPU ${rate}x: the canvas is drawn whole at the page's resolution`,
        `${drawnAt.width}x${drawnAt.height} for ${drawnAt.css.join("x")} at ${drawnAt.scale}`);
  const shot = path.join(shots, `web-${name}-cpu${rate}x-at-${drawnAt.scale}.png`);
  await p.screenshot({ path: shot });
  console.log(`shot: ${shot}`);
  await context.close();
  const f = log.frames;
  const fightAt = (f.find(([, , n]) => n >= kFightFrame) || f[f.length - 1])[0];
  const within = (a, b) => f.filter(([t]) => t >= a && t < b);
  const longestWork = (list) => list.reduce((m, [, ms]) => Math.max(m, ms), 0);
  const longestFrame = (list) => list.slice(1).reduce((m, [t], i) => Math.max(m, t - list[i][0]), 0);
  const start = within(0, fightAt), afterFight = within(fightAt, fightAt + 2000);
  const match = within(fightAt + 4000, fightAt + 9000);
  const sound = log.sound.filter((t) => t >= fightAt && t < fightAt + 10000);
  // A display at 60 Hz runs a frame every 16.7 ms: a frame that took over one and a half of those
  // was late, and its picture stood for two or more. The frames a second are counted from the
  // first frame of the stretch to its last, so that a stretch that begins or ends between two
  // frames does not count one too few.
  const gaps = (list) => list.slice(1).map(([t], i) => t - list[i][0]);
  const vsync = 1000 / 60;
  const afterFight10 = within(fightAt, fightAt + 10000);
  const late = gaps(afterFight10).filter((g) => g > 1.5 * vsync);
  // The music: when the menu's song and the match's track first sounded, the menu's counted from
  // the tap that let the sound run (or from when it ran, if later), the match's from FIGHT!.
  const heard = (test, from, notBefore) => {
    const s = log.started.find(([name, t]) => test(name) && t >= notBefore);
    return s ? Math.max(0, s[1] - from) : NaN;
  };
  const soundFrom = Math.max(log.tap, log.running);
  const figures = {
    first: log.first,
    startWork: longestWork(start.slice(1)), startFrame: longestFrame(start),
    fightWork: longestWork(afterFight), fightFrame: longestFrame(within(fightAt - 1, fightAt + 2000)),
    fps: match.length > 1 ? ((match.length - 1) * 1000) / (match[match.length - 1][0] - match[0][0]) : 0,
    late: late.length, late20: gaps(afterFight10).filter((g) => g > 20).length,
    dropped: late.reduce((n, g) => n + Math.round(g / vsync) - 1, 0),
    menuMusic: heard((name) => name.startsWith("menu-"), soundFrom, 0),
    matchMusic: heard((name) => name.startsWith("match-") && !name.endsWith("-tension"), fightAt, fightAt - 1),
    work: match.reduce((n, [, ms]) => n + ms, 0) / Math.max(1, match.length),
    gaps: sound.slice(1).filter((t, i) => t - sound[i] > 46).length,
    ratio: match.length ? match[match.length - 1][3] : 0,
    ratios: [...new Set(f.map((x) => x[3].toFixed(2)))].join(" "),
  };
  console.log(`figures: ${name} ${w}x${h}, CPU ${rate}x: first game frame ${figures.first.toFixed(0)} ms after ` +
              `navigation; longest frame at start ${figures.startFrame.toFixed(0)} ms ` +
              `(${figures.startWork.toFixed(0)} ms of game work), in the first 2 s after FIGHT! ` +
              `${figures.fightFrame.toFixed(0)} ms (${figures.fightWork.toFixed(0)} ms of game work); match ` +
              `${figures.fps.toFixed(1)} frames a second at ${figures.work.toFixed(1)} ms of game work a frame (in the ` +
              `10 s after FIGHT! ${figures.late} frames over 1.5 vsyncs, ${figures.late20} over 20 ms, ` +
              `${figures.dropped} vsyncs missed), drawn at ` +
              `${figures.ratio.toFixed(2)} pixels to a CSS pixel (over the run: ${figures.ratios}); sound callback gaps ` +
              `over 46 ms in 10 s: ${figures.gaps} (of ${sound.length} callbacks); the menu's song sounded ` +
              `${figures.menuMusic.toFixed(0)} ms after the sound could run (tap ${log.tap.toFixed(0)} ms, running ` +
              `${log.running.toFixed(0)} ms after navigation), the match's track ${figures.matchMusic.toFixed(0)} ms ` +
              `after FIGHT!`);
  return figures;
}

/// The table of the phone figures, a column a CPU rate, for each way of holding the phone.
function printTable(results) {
  const rows = [
    ["first game frame after navigation", (x) => `${x.first.toFixed(0)} ms`],
    ["longest frame at start (game work)", (x) => `${x.startFrame.toFixed(0)} (${x.startWork.toFixed(0)}) ms`],
    ["longest frame in the first 2 s after FIGHT! (game work)",
     (x) => `${x.fightFrame.toFixed(0)} (${x.fightWork.toFixed(0)}) ms`],
    ["match frames a second", (x) => x.fps.toFixed(1)],
    ["frames over 1.5 vsyncs (over 20 ms) in the 10 s after FIGHT!", (x) => `${x.late} (${x.late20})`],
    ["game work a frame in a match", (x) => `${x.work.toFixed(1)} ms`],
    ["pixels to a CSS pixel in the match", (x) => x.ratio.toFixed(2)],
    ["sound callback gaps > 46 ms in 10 s", (x) => String(x.gaps)],
    ["menu music from the tap that lets it sound", (x) => `${x.menuMusic.toFixed(0)} ms`],
    ["match track from FIGHT!", (x) => `${x.matchMusic.toFixed(0)} ms`],
  ];
  for (const [name, byRate] of Object.entries(results)) {
    const rates = Object.keys(byRate);
    console.log(`figures: table, ${name}\n| | ${rates.map((r) => (r === "1" ? "normal" : r + "x")).join(" | ")} |\n` +
                `|---|${rates.map(() => "---").join("|")}|\n` +
                rows.map(([row, show]) => `| ${row} | ${rates.map((r) => show(byRate[r])).join(" | ")} |`).join("\n"));
  }
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.KA_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
  const errors = [];
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));

  // A scripted two-bot match: it stops at its frame count and shows that frame's trace line.
  const query = "mode=kick&players=2&bot=both&seed=4&frames=300";
  const first = await runToTrace(page, query);
  check(first.trace.frame === 299 && first.trace.scene === "Boxing", "a scripted match reaches its frame count",
        `frame ${first.trace.frame} in ${first.trace.scene}`);
  check(first.trace.state["ads.kickBoxing"] === true && first.trace.fighters && first.trace.fighters.red,
        "the trace is the game's own, of the mode asked for");
  const again = await runToTrace(page, query);
  check(JSON.stringify(again.trace) === JSON.stringify(first.trace), "the same seed and input give the same trace");
  const perFrame = first.counter.ms / first.counter.frames;
  console.log(`figures: ${first.counter.frames} frames in ${first.wall} ms of wall time, ` +
              `${perFrame.toFixed(2)} ms of game work a frame, wasm memory ${(first.counter.memory / 1048576).toFixed(0)} MiB`);

  // Scripted input through the address: a click on the first scene's PLAY opens the game select.
  const clicked = await runToTrace(page, "frames=40&input=" + encodeURIComponent("10 click play\n"));
  check(clicked.trace.controls["one-player"] && clicked.trace.controls["one-player"].shown,
        "scripted input from the address drives the menu");

  // The store: the test scene counts its starts in the saved store; a reload must keep the count.
  const runs = [];
  for (let i = 0; i < 2; ++i) {
    const r = await runToTrace(page, "scene=Testbed&frames=30");
    runs.push(Number(r.trace.labels.runs.replace(/\D+/g, "")));
    // The store is copied to IndexedDB in the background: give it a moment before reloading.
    await page.waitForTimeout(500);
  }
  check(runs[1] === runs[0] + 1, "the saved store survives a reload", `starts counted ${runs.join(" then ")}`);

  // Two pages of the site at once on the one store, each a one-player bot match to its result
  // (at 10 frames a second, to be quick): B starts first and reads the store, A plays its whole
  // match in front of it and saves, then B finishes. B reads IndexedDB again under the lock before
  // it writes, so both matches count (before, B's stale store replaced A's).
  const gamePlays = async () => {
    await runToTrace(page, "scene=Testbed&frames=5");
    const text = await page.evaluate(() => FS.readFile("/save/store.txt", { encoding: "utf8" }));
    const m = /^GamePlays\t(\d+)$/m.exec(text);
    return m ? Number(m[1]) : 0;
  };
  const playsBefore = await gamePlays();
  // 45 s of game for a 30 s match: its result is shown (and counted) with time to spare, whatever
  // a build's last bits of floating point make of the fight.
  const match = (seed) => `mode=crazy&players=1&bot=blue&seed=${seed}&fps=10&frames=450`;
  const tabB = await context.newPage();
  await tabB.goto(site + "index.html?" + match(4));
  await tabB.waitForFunction(() => window.Module && Module.frames > 20, null, { timeout: 60000 });
  const tabA = await context.newPage();  // in front now: B plays on behind it, slowly
  await runToTrace(tabA, match(3));
  await tabB.bringToFront();
  await tabB.waitForFunction(() => document.getElementById("trace").textContent.length > 0, null, { timeout: 120000 });
  let playsAfter = 0;
  for (let i = 0; i < 20 && playsAfter < playsBefore + 2; ++i) {
    await page.waitForTimeout(250);  // the last copy to IndexedDB ends after the trace line is up
    playsAfter = await gamePlays();
  }
  check(playsAfter === playsBefore + 2, "two pages at once both keep their matches", `GamePlays ${playsBefore} then ${playsAfter}`);
  await tabA.close();
  await tabB.close();

  // Once loaded, the site plays with no network at all: the service worker serves it.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  const offline = await runToTrace(page, "mode=crazy&players=2&bot=both&seed=3&frames=60");
  check(offline.trace.frame === 59, "the site plays offline once it has loaded");
  await context.setOffline(false);

  // Phone-sized windows, held both ways, at a phone's pixel ratio: the match must fit either, and
  // what a finger presses and an eye reads keeps its size in the player's units, from the menu's
  // pages to the match.
  const k = 2.625;
  const drawn = Math.min(k, 1.5);  // the page's cap on canvas pixels to a CSS pixel
  const near = (a, b) => Math.abs(a - b) <= 1;
  for (const [w, h, name] of [[412, 915, "portrait"], [915, 412, "landscape"]]) {
    const phone = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: k, isMobile: true,
                                             hasTouch: true });
    const p = await phone.newPage();
    p.on("pageerror", (e) => errors.push(e.message));
    for (const [page, script] of [["main page", ""], ["mode select", "5 click play\n10 click one-player\n"],
                                  ["settings", "5 click settings\n"]]) {
      const menu = await runToTrace(p, "frames=90" + (script ? "&input=" + encodeURIComponent(script) : ""));
      check(near(menu.trace.screen.pixelRatio, drawn), `the ${name} page draws at its capped pixel ratio`,
            `${menu.trace.screen.pixelRatio}`);
      checkSizes(menu.trace, `the ${name} ${page}`);
    }
    const r = await runToTrace(p, "mode=crazy&players=2&bot=both&seed=2&frames=240");
    const canvas = await p.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    check(near(canvas[0], w * drawn) && near(canvas[1], h * drawn), `the ${name} canvas fills the screen at the capped ratio`,
          `${canvas[0]}x${canvas[1]}`);
    check(r.trace.frame === 239, `a ${name} match runs`);
    checkSizes(r.trace, `a ${name} match`);
    const file = path.join(shots, `web-${name}-${w}x${h}.png`);
    await p.screenshot({ path: file });
    console.log(`shot: ${file}`);
    // Turned the other way while playing: the canvas follows, at the resolution the page draws at
    // now (a run that is not counted lowers it when its frames fall behind).
    await p.goto(site + "index.html?mode=crazy&players=2&bot=both&seed=2");
    await p.waitForFunction(() => Module.frames >= 5, null, { timeout: 60000 });
    await p.setViewportSize({ width: h, height: w });
    const fits = ([cw, ch]) => {
      const c = document.getElementById("canvas");
      return Math.abs(c.width - cw * Module.drawScale) <= 1 && Math.abs(c.height - ch * Module.drawScale) <= 1;
    };
    await p.waitForFunction(fits, [h, w], { timeout: 10000 }).catch(() => {});
    const turned = await p.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height,
                                           Module.drawScale]);
    check(near(turned[0], h * turned[2]) && near(turned[1], w * turned[2]) && turned[2] <= drawn,
          `turned from ${name}, the canvas follows`, `${turned[0]}x${turned[1]} at ${turned[2]}`);
    // A phone's browser holds the game's audio context suspended until a gesture. Debian's headless
    // Chromium lets it run from the start even with --autoplay-policy=user-gesture-required, so the
    // check suspends it itself, through DevTools (whose calls carry no gesture, unlike the page
    // driver's), before one tap: a touchstart the page cancels, then its touchend.
    const cdp = await phone.newCDPSession(p);
    const look = async (expression) =>
      (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true })).result.value;
    const before = await look("Promise.all(audioContexts.map((c) => c.suspend())).then(() => " +
                              "audioContexts.map((c) => c.state).join(','))");
    await p.touchscreen.tap(Math.round(h / 2), Math.round(w / 2));
    let after = "";
    for (let i = 0; i < 50 && after !== "running"; ++i) {
      await p.waitForTimeout(100);
      after = await look("audioContexts.map((c) => c.state).join(',') || 'no audio context'");
    }
    check(before.includes("suspended") && after === "running", `the ${name} page's sound starts on one tap`,
          `${before || "no audio context"} then ${after}`);
    await phone.close();
  }

  // The first drawn frame of a fresh page, from navigation to the first counted frame.
  const fresh = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
  const t0 = Date.now();
  await fresh.goto(site + "index.html?mode=crazy&players=2&bot=both&seed=1&frames=600");
  await fresh.waitForFunction(() => Module.frames >= 1, null, { timeout: 60000 });
  console.log(`figures: first drawn frame ${Date.now() - t0} ms after navigation`);
  await fresh.waitForFunction(() => document.getElementById("trace").textContent.length > 0, null, { timeout: 120000 });
  const speed = await fresh.evaluate(() => ({ frames: Module.frames, ms: Module.frameMs }));
  console.log(`figures: a two-bot match: ${(speed.ms / speed.frames).toFixed(2)} ms of game work a frame`);

  await failures(browser, path.join(shots));
  await siteSize();
  const table = {};
  for (const held of [[915, 412, "landscape"], [412, 915, "upright"]]) {
    table[held[2]] = {};
    for (const rate of [1, 4, 6]) table[held[2]][rate] = await phoneFigures(browser, rate, held);
  }
  printTable(table);

  check(errors.length === 0, "no script errors", errors.join("; "));
  await browser.close();
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log("FAIL " + e.message);
  process.exit(1);
});
