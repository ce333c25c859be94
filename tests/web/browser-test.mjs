// The page in a real browser: Debian's chromium, headless, loads build/web/ from a
// local server, plays a first launch with a click and key presses, reads the cash
// through the page, reloads and finds the game kept, exports the save and imports it
// into the desktop build; then gives the page a desktop export, dropped while a tutorial
// panel shows and through the save screen's IMPORT (the browser's file picker), and
// finds it imported and kept over a reload. Prints the page's figures (time to the pad, the flight's
// frame rate and busy main thread, the tab's memory).
//
//   node --experimental-websocket tests/web/browser-test.mjs build/web build/test/rocket-colony
import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { launch, openPage } from "./cdp.mjs";

const [pageDir, desktopGame] = process.argv.slice(2).map((p) => resolve(p));
const failures = [];
let passed = 0;
const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (ok) ++passed; else failures.push(what);
};
const figure = (what) => console.log("     " + what);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A static server on 127.0.0.1, as any host of the folder would be.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
  const file = join(pageDir, name);
  if (!file.startsWith(pageDir) || !statSync(file, { throwIfNoEntry: false })?.isFile()) { res.writeHead(404); return res.end(); }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
  res.end(readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

const work = mkdtempSync(join(tmpdir(), "rc-web-test-"));
const downloads = join(work, "downloads");
const { browser, close, proc } = await launch({ profile: join(work, "profile") });
let page;
try {
  page = await openPage(browser);
  await browser.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
  browser.on((m) => { if (m.method === "Page.frameNavigated" && m.params.frame && !m.params.frame.parentId) console.log("     (the page loads " + m.params.frame.url + ")"); });
  const frames = () => page.eval("Module._rc_page_frames()");
  const waitFrames = async (n) => { const until = (await frames()) + n; await page.waitFor(`Module._rc_page_frames() >= ${until}`, 60000, n + " frames"); };
  // A screenshot, kept in RC_WEB_SHOTS when that names a folder.
  const shot = (name) => page.screenshot(join(process.env.RC_WEB_SHOTS || work, name));
  const value = (key) => page.eval(`Module.ccall("rc_page_value", "string", ["string"], [${JSON.stringify(key)}])`);

  // The figures of time are reported, not checked: the machine may be shared and busy.
  // The pad: the launch scene's first frame, in the page's time since it was asked for.
  await page.goto(url);
  const padMs = await page.waitFor("typeof Module !== 'undefined' && Module._rc_page_scene && UTF8ToString(Module._rc_page_scene()) === 'Earth' && performance.now()", 30000, "the pad");
  figure(`the pad shows ${Math.round(padMs)} ms after the page was asked for (target: at most 3000)`);
  const wasm = statSync(join(pageDir, "index.wasm")).size;
  check(wasm <= 15 * 1024 * 1024, `index.wasm is ${(wasm / 1048576).toFixed(1)} MB (at most 15)`);
  check(await value("cash") === "1000", "a new game starts with 1000 cash");

  // The welcome panel's button, clicked (the middle of the 540x960 page), then the
  // launch by keys: Tab puts the focus on the launch button, Space launches.
  await waitFrames(200);
  await page.click(270, 490);
  await waitFrames(60);
  await page.key("Tab", "Tab", 9);
  await page.key(" ", "Space", 32);
  // The flight: frames and the main thread's busy time over the wall-clock time.
  const f0 = await frames(), b0 = await page.eval("Module._rc_page_busy_ms()"), t0 = Date.now();
  await sleep(8000);
  const f1 = await frames(), b1 = await page.eval("Module._rc_page_busy_ms()"), t1 = Date.now();
  const fps = ((f1 - f0) * 1000) / (t1 - t0), busy = (b1 - b0) / (t1 - t0);
  figure(`the flight runs at ${fps.toFixed(1)} frames a second (30 asked)`);
  figure(`the game's frames keep the main thread ${(busy * 100).toFixed(0)} % busy (target: at most 50 %)`);
  // The tab's memory: its renderer process's own share of memory (PSS).
  const memory = rendererMemory(proc.pid);
  check(memory > 0 && memory <= 200 * 1048576, `the tab's renderer uses ${(memory / 1048576).toFixed(0)} MB (at most 200)`);
  await page.screenshot(join(work, "flight.png"));

  // The outcome: past the tutorial's panel, collect with C.
  await waitFrames(400);
  await page.key("Tab", "Tab", 9);
  await page.key("Enter", "Enter", 13);
  await waitFrames(60);
  await page.key("Tab", "Tab", 9);
  await page.key("c", "KeyC", 67);
  await waitFrames(30);
  const cash = await value("cash");
  check(Number(cash) > 1000, `the launch paid: cash ${cash}`);

  // Kept over a reload: wait for the browser's storage to hold the commit.
  await page.waitFor("Module._rc_page_saved() === 1", 10000, "the save in IndexedDB");
  await page.eval("window.rcBeforeReload = true");
  await page.reload();
  await page.waitFor("!window.rcBeforeReload && typeof Module !== 'undefined' && Module._rc_page_scene && UTF8ToString(Module._rc_page_scene()) === 'Earth'", 30000, "the pad after the reload");
  await waitFrames(10);
  check(await value("cash") === cash, `after a reload the cash is still ${cash} (${await value("cash")})`);

  // Export: the save screen's export, a download in the desktop's format.
  const exported = await page.eval("UTF8ToString(Module._rc_page_export())");
  check(exported.endsWith(".json"), `the export is written (${exported})`);
  let file = "";
  for (let i = 0; i < 100 && !file; ++i) {
    await sleep(100);
    file = (statSync(downloads, { throwIfNoEntry: false }) ? readdirSync(downloads) : []).find((f) => f.endsWith(".json")) || "";
  }
  check(file !== "", `the browser downloaded ${file}`);
  if (file && desktopGame) {
    const saveDir = join(work, "desktop-save");
    execFileSync(desktopGame, ["save", "import", join(downloads, file), "--save-dir", saveDir], { stdio: "pipe" });
    const answer = execFileSync(desktopGame, ["headless", "--save-dir", saveDir], { input: "get cash\nquit\n" }).toString();
    check(answer.split("\n")[0] === cash, `the desktop game imports it: cash ${answer.split("\n")[0]}`);
  }

  // The other way: a desktop export given to the page through Settings -> SAVED GAME ->
  // IMPORT's file picker, confirmed with the question's IMPORT, kept over a reload.
  if (desktopGame) {
    const fromDesktop = join(work, "from-desktop.json");
    // Its game started first (the pad shows), so the export is of a game under way.
    const made = execFileSync(desktopGame, ["headless", "--save-dir", join(work, "desktop-game"), "--skip-intro"],
      { input: `frames 300\nscene\nset cash 12345\nset level 3\nsave export ${fromDesktop}\nquit\n`, stdio: ["pipe", "pipe", "pipe"] }).toString().split("\n");
    check(made[1] === "Earth" && made[4] === "ok", `the desktop game exports cash 12345 at level 3 (${made.slice(0, 5).join(" ")})`);
    const label = (name) => page.eval(`Module.ccall("rc_page_label", "string", ["string"], [${JSON.stringify(name)}])`);
    const active = (name) => page.eval(`Module.ccall("rc_page_active", "number", ["string"], [${JSON.stringify(name)}])`);
    // The page shows the tutorial's upgrade panel now, which keeps the settings shut: a file
    // dropped onto the page waits for it, and its question opens once the panel has closed.
    check(await active("settingsUI") === 0 && await label("saveImportConfirmLabel") === "", "a tutorial panel shows, the settings are shut");
    for (const type of ["dragEnter", "dragOver", "drop"])
      await page.send("Input.dispatchDragEvent", { type, x: 270, y: 700, data: { items: [], files: [fromDesktop], dragOperationsMask: 1 } });
    await waitFrames(15);
    check(await active("saveImportConfirm") === 0, "a file dropped while the panel shows asks nothing under it");
    await page.click(270, 440);  // the panel's UPGRADES
    await page.waitFor(`Module.ccall("rc_page_active", "number", ["string"], ["saveImportConfirm"]) === 1`, 10000, "the dropped file's question once the panel has closed");
    check(/from-desktop\.json/.test(await label("saveImportConfirmLabel")), `the question names the dropped file: ${await label("saveImportConfirmLabel")}`);
    await waitFrames(5);
    await shot("drop-question.png");
    await page.click(370, 565);  // the question's NO: nothing changes
    await waitFrames(5);
    check(await active("saveImportConfirm") === 0 && await value("level") !== "3", "NO imports nothing");
    // On the save screen still: its IMPORT opens the browser's file picker.
    await page.send("Page.setInterceptFileChooserDialog", { enabled: true });
    let chooser = null;
    browser.on((m) => { if (m.method === "Page.fileChooserOpened") chooser = m.params; });
    // The places of the buttons on the 540x960 page: the interface at half its size.
    await page.click(270, 470);  // IMPORT
    for (let i = 0; i < 50 && !chooser; ++i) await sleep(100);
    check(chooser !== null, "IMPORT opens the browser's file picker");
    await waitFrames(2);
    const hint = await label("saveStatusLabel");
    await shot("import-hint.png");
    check(/drop it onto the page/.test(hint) && !hint.includes("/save/exports"), `the save screen says what applies on the page: ${hint}`);
    if (chooser) {
      await page.send("DOM.setFileInputFiles", { files: [fromDesktop], backendNodeId: chooser.backendNodeId });
      await page.waitFor(`Module.ccall("rc_page_label", "string", ["string"], ["saveImportConfirmLabel"]).includes("from-desktop.json")`, 10000, "the import's question");
      await waitFrames(5);
      await shot("import-question.png");
      check(await value("level") !== "3", "nothing is imported before the player says so");
      await page.click(170, 565);  // the question's IMPORT
      await page.waitFor(`Module.ccall("rc_page_value", "string", ["string"], ["level"]) === "3"`, 10000, "the imported level");
      await page.waitFor("UTF8ToString(Module._rc_page_scene()) === 'Earth'", 30000, "the pad after the import");
      await waitFrames(10);
      check(await value("cash") === "12345" && await value("level") === "3", `the page imports the desktop's game: cash ${await value("cash")}, level ${await value("level")}`);
      const shown = await label("creditLabel");
      check(shown === "$12.3K", `the pad shows the imported cash (${shown})`);
      await page.waitFor("Module._rc_page_saved() === 1", 10000, "the imported save in IndexedDB");
      await page.eval("window.rcBeforeReload = true");
      await page.reload();
      await page.waitFor("!window.rcBeforeReload && typeof Module !== 'undefined' && Module._rc_page_scene && UTF8ToString(Module._rc_page_scene()) === 'Earth'", 30000, "the pad after the reload");
      await waitFrames(10);
      check(await value("cash") === "12345" && await value("level") === "3", `after a reload the imported game is kept: cash ${await value("cash")}, level ${await value("level")}`);
      await shot("imported.png");
    }
  }
} catch (e) {
  check(false, e.message);
} finally {
  if (failures.length && page) console.log("page log:\n" + page.logs.slice(-30).join("\n"));
  await close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`browser: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);

// The proportional memory (PSS) of the game's renderer process (its tab), in bytes.
function rendererMemory(browserPid) {
  let most = 0;
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      const status = readFileSync(`/proc/${pid}/status`, "utf8");
      const parent = Number(status.match(/PPid:\s+(\d+)/)[1]);
      if (!cmd.includes("--type=renderer") || !descends(parent, browserPid)) continue;
      most = Math.max(most, Number(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/Pss:\s+(\d+)/)[1]) * 1024);
    } catch (e) { /* ended meanwhile */ }
  }
  return most;  // the game's tab is the largest; the browser's first, empty tab has one too
}

function descends(pid, ancestor) {
  for (let i = 0; i < 10 && pid > 1; ++i) {
    if (pid === ancestor) return true;
    try { pid = Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/PPid:\s+(\d+)/)[1]); } catch (e) { return false; }
  }
  return pid === ancestor;
}
