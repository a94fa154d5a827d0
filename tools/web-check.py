#!/usr/bin/python3
"""Plays a whole game of the web build in a real browser, by real input events.

    web-check.py chromium <site folder> [--scale 1|2] [--shots DIR]
    web-check.py firefox <site folder> [--shots DIR]        (needs DISPLAY: an X server of its own)

Serves the folder on 127.0.0.1 only (precompressed .br or .gz when the browser takes them, the
wasm MIME type, nothing else special), opens the page and checks, reading the screen back:
the page's title; the window "Quorvane v1.0" with a client area of 448 x 545 below its menu
bar; the options dialog (293 x 199) setting ten checks; a game started from the menu and won by
a search that reads each check's marks off the slots, at least three checks, mouse and keyboard
taking turns at filling the slots; after every check the board's new row holds exactly the
pixels of the ten slots; the caption of the check button; the winning message box and what
follows it. In Chromium also: the secret is nowhere in what the page's scripts can read (its
document, its storage, the globals) while the winning message box is open.

QUORVANE_WEB_CHECK_LOG=<file> keeps Chromium's log, the page's console with it, in <file>.
"""
import argparse
import base64
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops

# The layout the game draws (see mainwindow/frmmain.cpp), in client coordinates below the menu.
CLIENT_W, CLIENT_H = 448, 545
PALETTE0 = (26, 26)    # ImgScelta(0): TevPanelXP1 (8, 8) + PicScelta(0) (16, 16) + 2 px frame
SLOT0 = (24, 88)       # PicMy(0): TevPanelXP2 (8, 72) + (16, 16); its picture 2 px in when framed
ROW0 = (24, 176)       # the board's first row: TevPanelXP3 (8, 160) + PicCont (16, 16)
PITCH, CELL, ROW_PITCH = 40, 32, 34
CHECK = (220, 148)     # the middle of cmdControlla (8, 136, 433, 25)
OPTION_W, OPTION_H = 293, 199
CMB_TIRI = (92, 82)    # the middle of cmbTiri (72, 72, 41, 21) in the options dialog
CMD_OK = (252, 172)    # the middle of cmdOk(0) "Ok" (224, 160, 57, 25)
EXACT_RED = (255, 0, 0)
BORDER = 4             # the frame Qt's wasm platform draws round a window, each side
TRIES = 10


class CheckFailed(Exception):
    pass


def fail(message):
    raise CheckFailed(message)


# --- the web server ---------------------------------------------------------------------------

class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """A plain static server: a precompressed copy when the browser takes it, nothing more."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}
    served = []
    encodings = ("br", "gzip")  # the precompressed copies handed out, best first

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in self.encodings and encoding in accepted and os.path.isfile(path + suffix):
                body = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                SiteHandler.served.append((self.path, encoding))
                return body
        SiteHandler.served.append((self.path, "identity"))
        return super().send_head()


def serve(folder):
    handler = functools.partial(SiteHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


# --- the browsers -----------------------------------------------------------------------------

class Chromium:
    """Debian's chromium, headless, driven over the DevTools protocol on a pipe."""
    KEYS = {"Enter": ("Enter", 13, "\r"), "Tab": ("Tab", 9, ""), "Down": ("ArrowDown", 40, ""),
            "Escape": ("Escape", 27, ""), "F10": ("F10", 121, "")}

    def __init__(self, scale, workdir):
        self.scale = scale
        exe = shutil.which("chromium") or fail("chromium is not installed")
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={workdir}/chromium-profile",
                 "--remote-debugging-pipe", "--window-size=900,700", "about:blank"]
        log = os.environ.get("QUORVANE_WEB_CHECK_LOG")  # the page's console, for a failed run
        if log:
            flags.insert(0, "--enable-logging=stderr")
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium refuses to start as root without it
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def fds():  # the pipe ends chromium expects as its file descriptors 3 and 4
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self.process = subprocess.Popen([exe] + flags, preexec_fn=fds, pass_fds=(3, 4),
                                        stdout=subprocess.DEVNULL,
                                        stderr=open(log or os.devnull, "w"))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.reader = os.fdopen(self.from_browser, "rb")
        self.next_id = 0
        self.events = []
        self.session = None
        page = next(t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride", width=900, height=700,
                  deviceScaleFactor=scale, mobile=False)
        self.call("Network.enable")
        self.call("Network.setCacheDisabled", cacheDisabled=True)
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self.receive()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    fail(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def receive(self):
        data = bytearray()
        while True:
            byte = self.reader.read(1)
            if not byte:
                fail("chromium closed its pipe")
            if byte == b"\0":
                return json.loads(data)
            data += byte

    def open(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            fail(f"script failed: {result['exceptionDetails']}")
        return result["result"].get("value")

    def page_title(self):
        return self.evaluate("document.title")

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=0 if kind == "mouseReleased" else 1, clickCount=1)

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def key(self, name):
        if name.isdigit():
            key, code, vk, text = name, "Digit" + name, ord(name), name
        else:
            key, vk, text = self.KEYS[name]
            code = key
        self.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                  windowsVirtualKeyCode=vk, text=text, unmodifiedText=text)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk)

    def close(self):
        try:
            self.call("Browser.close")
        except CheckFailed:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Firefox:
    """Debian's firefox-esr in kiosk mode on the X server in DISPLAY, driven by xdotool."""
    KEYS = {"Enter": "Return", "Tab": "Tab", "Down": "Down", "Escape": "Escape", "F10": "F10"}

    def __init__(self, scale, workdir):
        self.scale = scale
        exe = shutil.which("firefox-esr") or shutil.which("firefox") or fail("firefox is not installed")
        profile = os.path.join(workdir, "firefox-profile")
        os.makedirs(profile)
        prefs = {  # a quiet first start: no first-run pages, nothing fetched from the network
            "browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
            "browser.startup.homepage_override.mstone": "ignore", "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False, "app.update.auto": False,
            "app.update.enabled": False, "browser.cache.disk.enable": False,
            "browser.cache.memory.enable": False, "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False, "extensions.update.enabled": False,
            "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
            "browser.newtabpage.enabled": False, "browser.startup.page": 0,
            "layout.css.devPixelsPerPx": str(float(scale)), "media.autoplay.default": 5,
            "browser.sessionstore.resume_from_crash": False, "toolkit.startup.max_resumed_crashes": -1,
        }
        with open(os.path.join(profile, "user.js"), "w") as f:
            for k, v in prefs.items():
                f.write(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n")
        self.exe, self.profile = exe, profile
        self.process = None

    def open(self, url):
        self.process = subprocess.Popen(
            [self.exe, "--new-instance", "--no-remote", "--profile", self.profile, "--kiosk", url],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        # With no window manager to make it full screen, the kiosk window is sized by hand to
        # the whole screen, so that the page's pixels are the screen's.
        size = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                              text=True, check=True).stdout.split()
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "firefox"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                for window in found:
                    subprocess.run(["xdotool", "windowmove", window, "0", "0",
                                    "windowsize", window, *size], check=False)
                return
            time.sleep(0.2)
        fail("firefox showed no window")

    def evaluate(self, expression):
        return None  # no script channel into Firefox here

    def page_title(self):
        """The page's title, read off the name Firefox gives its window."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "firefox",
                              "getwindowname", "%@"], capture_output=True, text=True).stdout
        for name in out.splitlines():
            for tail in (" — Mozilla Firefox", " - Mozilla Firefox"):
                if name.endswith(tail):
                    return name[: -len(tail)]
        return out.strip()

    def screenshot(self):
        png = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True,
                             check=True).stdout
        return Image.open(io.BytesIO(png)).convert("RGB")

    def click(self, x, y):
        s = self.scale
        subprocess.run(["xdotool", "mousemove", "--sync", str(round(x * s)), str(round(y * s)),
                        "click", "1"], check=True)

    def move(self, x, y):
        s = self.scale
        subprocess.run(["xdotool", "mousemove", "--sync", str(round(x * s)), str(round(y * s))],
                       check=True)

    def key(self, name):
        subprocess.run(["xdotool", "key", self.KEYS.get(name, name)], check=True)

    def close(self):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()


# --- reading the screen -----------------------------------------------------------------------

def ocr(image, scale=1, mode="7"):
    """The text tesseract reads in the picture (taken at the page scale given), no white space."""
    big = image.convert("L").resize((image.width * 4 // scale, image.height * 4 // scale),
                                    Image.LANCZOS)
    out = subprocess.run(["tesseract", "-", "-", "--psm", mode], input=png_bytes(big),
                         capture_output=True).stdout.decode(errors="replace")
    return "".join(out.split())


def png_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, "PNG")
    return buffer.getvalue()


def changed_box(before, after):
    """The bounding box (CSS-scaled later) of the pixels that differ between two screens."""
    return ImageChops.difference(before, after).getbbox()


class Game:
    """The game's window on the page, read in CSS pixels and checked in device pixels."""

    def __init__(self, browser, shots):
        self.b, self.s, self.shots = browser, browser.scale, shots
        self.screen = None
        self.selected = 0      # the slot a palette pick fills (SelectedSlot)
        self.frameless = None  # the slot shown without its frame, once one was clicked
        self.checks = 0

    def shot(self, name=None):
        time.sleep(0.15)
        self.screen = self.b.screenshot()
        if name and self.shots:
            self.screen.save(os.path.join(self.shots, name))
        return self.screen

    def settle(self):
        """A screen that has stopped changing (the page paints at its next frame)."""
        last = self.shot()
        for _ in range(40):
            time.sleep(0.1)
            now = self.shot()
            if changed_box(last, now) is None:
                return now
            last = now
        fail("the page never stopped changing")

    def find_window(self, timeout=60):
        """Waits for the window and reads where its client area is."""
        deadline = time.time() + timeout
        s, width = self.s, None
        while time.time() < deadline:
            screen = self.shot()
            background = screen.getpixel((0, 0))
            box = changed_box(Image.new("RGB", screen.size, background), screen)
            if box and box[2] - box[0] > 300 * s:
                # Settled, and only the window on the page's background (not a page still
                # being laid out).
                screen = self.settle()
                box = changed_box(Image.new("RGB", screen.size, screen.getpixel((0, 0))), screen)
                left, top, right, bottom = (v / s for v in box)
                width = right - left - 2 * BORDER
                if round(width) == CLIENT_W:
                    break
            time.sleep(0.3)
        else:
            fail(f"no window of client width {CLIENT_W} on the page (last seen: {width})")
        self.cx = left + BORDER
        self.cy = bottom - BORDER - CLIENT_H  # the game's area, below the menu bar
        self.frame = (left, top, right, bottom)
        self.menu_h = None
        print(f"window at {left:g},{top:g} to {right:g},{bottom:g} on the page: client {width:g} x "
              f"{CLIENT_H} below the menu bar (page scale {s})")
        return screen

    def crop(self, x, y, w, h, screen=None):
        """A piece of the client area, x and y in CSS pixels from the game's top-left."""
        s = self.s
        x0, y0 = round((self.cx + x) * s), round((self.cy + y) * s)
        return (screen or self.screen).crop((x0, y0, x0 + round(w * s), y0 + round(h * s)))

    def click(self, x, y):
        self.b.click(self.cx + x, self.cy + y)

    def open_menu(self):
        """Clicks "Partita" and returns the menu that opens, in client coordinates: what changed
        below the menu bar (above it the bar's own highlight, and a title bar that may have
        changed with the focus)."""
        before = self.settle()
        self.click(20, -10)
        after = self.settle()
        box = changed_box(self.crop(0, 0, CLIENT_W, CLIENT_H, before),
                          self.crop(0, 0, CLIENT_W, CLIENT_H, after))
        if not box:
            fail("clicking 'Partita' opened no menu")
        return tuple(v / self.s for v in box)

    def choose(self, item):
        l, t, r, b = self.open_menu()
        shot = self.crop(l, t, r - l, b - t)
        rows = text_rows(shot, self.s)
        # Inside the menu's frame, which OCR would read as bars.
        names = ["".join(c for c in ocr(self.crop(l + 6, t + y0, r - l - 12, y1 - y0), self.s) if c.isalnum())
                 for y0, y1 in rows]
        if self.shots:
            self.screen.save(os.path.join(self.shots, f"menu-{item}.png"))
        for (y0, y1), name in zip(rows, names):
            if name.lower().startswith(item.lower()):
                self.click(l + (r - l) / 2, t + (y0 + y1) / 2)
                return
        fail(f"the menu shows {names}, not '{item}'")

    def slot_picture(self, k, screen=None):
        off = 0 if self.frameless == k else 2
        return self.crop(SLOT0[0] + PITCH * k + off, SLOT0[1] + off, CELL, CELL, screen)

    def board_cell(self, row, k, screen=None):
        return self.crop(ROW0[0] + PITCH * k, ROW0[1] + ROW_PITCH * row, CELL, CELL, screen)

    def caption(self):
        # Inside the button's rounded border, which OCR would read as bars.
        self.b.move(self.cx + 5, self.cy + 5)  # away from the button, whose face follows the mouse
        self.settle()
        return ocr(self.crop(160, 140, 130, 17), self.s)

    def exact(self, k):
        """Whether slot k shows the red cross of an exact mark (read at its corners)."""
        picture = self.slot_picture(k)
        s = self.s
        corners = [picture.getpixel((round(2 * s), round(2 * s))),
                   picture.getpixel((round(29 * s), round(2 * s)))]
        return all(abs(p[0] - 255) < 40 and p[1] < 60 and p[2] < 60 for p in corners)

    def check(self):
        self.click(*CHECK)
        self.b.move(self.cx + 5, self.cy + 5)
        screen = self.settle()
        row = self.checks
        self.checks += 1
        for k in range(10):
            slot, cell = self.slot_picture(k, screen), self.board_cell(row, k, screen)
            if len(set(slot.getdata())) == 1:
                fail(f"check {row + 1}: slot {k} shows no symbol")
            if ImageChops.difference(slot, cell).getbbox():
                if self.shots:
                    slot.save(os.path.join(self.shots, f"slot-{row}-{k}.png"))
                    cell.save(os.path.join(self.shots, f"board-{row}-{k}.png"))
                fail(f"check {row + 1}: the board's row {row}, cell {k}, is not what slot {k} shows")
        print(f"check {row + 1}: the board's row {row} holds the ten slots, pixel for pixel")
        return screen


def text_rows(picture, scale):
    """The bands of rows of a menu picture that hold text (dark pixels)."""
    grey = picture.convert("L")
    w, h = grey.size
    dark = [any(grey.getpixel((x, y)) < 90 for x in range(w // 8, w - w // 8)) for y in range(h)]
    rows, y = [], 0
    while y < h:
        if dark[y]:
            start = y
            while y < h and dark[y]:
                y += 1
            if y - start >= 5 * scale:
                rows.append(((start - 4 * scale) / scale, (y + 4 * scale) / scale))
        y += 1
    return rows


SECRET_SCAN = r"""
(() => {
  // Every string the page's scripts reach without reading the wasm memory.
  const seen = new Set(), parts = [document.documentElement.outerHTML, document.title,
                                   document.cookie, location.href];
  for (const el of document.querySelectorAll("*"))
    for (const key of ["value", "textContent", "innerText", "title", "alt"])
      if (typeof el[key] === "string") parts.push(el[key]);
  for (const store of [localStorage, sessionStorage])
    for (let i = 0; i < store.length; ++i) parts.push(store.key(i), store.getItem(store.key(i)));
  const walk = (value, depth) => {
    if (value === null || value === undefined) return;
    const type = typeof value;
    if (type === "string" || type === "number" || type === "bigint") { parts.push(String(value)); return; }
    if ((type !== "object" && type !== "function") || depth > 3 || seen.has(value)) return;
    if (ArrayBuffer.isView(value) || value instanceof ArrayBuffer ||
        value instanceof WebAssembly.Memory || value instanceof Node) return;
    seen.add(value);
    let keys = [];
    try { keys = Object.getOwnPropertyNames(value); } catch (e) { return; }
    for (const key of keys) {
      let child;
      try { child = value[key]; } catch (e) { continue; }
      parts.push(key);
      walk(child, depth + 1);
    }
  };
  walk(window, 0);
  return parts.join("\n");
})()
"""


def play(game, url):
    b = game.b
    b.open(url)
    game.find_window()
    game.start = game.shot("start.png")
    title = b.page_title()
    if title != "Quorvane v1.0":
        fail(f"the page's title is '{title}'")
    if isinstance(b, Firefox):
        time.sleep(0.5)
    menu = ocr(game.crop(0, -20, 120, 20), game.s)
    if "Partita" not in menu:
        fail(f"the menu bar reads '{menu}', not 'Partita'")
    window_title = ocr(game.crop(0, -20 - 30, 200, 24), game.s)
    if "Quorvanev1.0" not in window_title:
        fail(f"the window's title bar reads '{window_title}', not 'Quorvane v1.0'")
    print(f"page title '{title}', menu bar '{menu}', window title read '{window_title}'")

    # The options dialog: ten checks per game.
    before = game.settle()
    game.choose("Option")
    after = game.settle()
    box = changed_box(before, after)
    if not box:
        fail("'Option' opened no dialog")
    s = game.s
    l, t, r, bt = (v / s for v in box)
    # The dialog may stand over the menu's old place: take its frame from its bottom right.
    dx, dy = r - BORDER - OPTION_W, bt - BORDER - OPTION_H
    width = r - l - 2 * BORDER
    if round(width) != OPTION_W:
        fail(f"the options dialog is {width} px wide inside its frame, not {OPTION_W}")
    game.shot("options.png")
    print(f"options dialog: client {OPTION_W} x {OPTION_H} at {dx:g},{dy:g} on the page")
    # cmbTiri by keyboard: the first check box has the focus, the list is two steps on, and
    # its entries run from 02 up, so five steps down from 05 give 10.
    for name in ["Tab", "Tab"] + ["Down"] * (TRIES - 5):
        b.key(name)
    game.shot("options-set.png")
    if "10" != ocr(game.b.screenshot().crop(tuple(round(v * s) for v in (
            dx + 75, dy + 75, dx + 97, dy + 91))), s):
        fail("the list of the options dialog does not show 10 after five steps down")
    b.click(dx + CMD_OK[0], dy + CMD_OK[1])
    game.settle()
    caption = game.caption()
    if caption != f"Controlla:{TRIES}":
        fail(f"after the options the check button reads '{caption}', not 'C o n t r o l l a : {TRIES}'")
    print(f"options: {TRIES} checks; the check button reads '{caption}'")

    # Inizia by keyboard: F10 opens the menu once the window has the keyboard (a click on its
    # background gives it), Down opens the list and Enter takes its first item.
    game.click(300, 4)
    before = game.settle()
    b.key("F10")
    b.key("Down")
    menu = game.settle()
    if not changed_box(game.crop(0, 0, CLIENT_W, CLIENT_H, before), game.crop(0, 0, CLIENT_W, CLIENT_H, menu)):
        fail("F10 and Down opened no menu")
    game.shot("menu-by-keys.png")
    b.key("Enter")
    game.settle()
    game.shot("started.png")
    # A start by keys may show the keyboard's place on a slot: a click puts the selection,
    # and the one slot without its frame, on slot 0.
    game.click(SLOT0[0] + 16, SLOT0[1] + 16)
    game.frameless = 0
    game.b.move(game.cx + 5, game.cy + 5)

    # The search: check j puts symbol j into every slot not locked yet; the exact ones lock.
    # Symbol 9 is never in a code, so the ninth check (symbol 8) wins at the latest.
    known = [None] * 10
    for j in range(9):
        if j > 0:
            for k in range(10):
                if known[k] is not None:
                    continue
                game.click(SLOT0[0] + PITCH * k + 16, SLOT0[1] + 16)
                game.frameless = k
                if j % 2:  # the keyboard's digits on odd rounds, the palette's pictures on even
                    b.key(str(j))
                else:
                    game.click(PALETTE0[0] + PITCH * j + 16, PALETTE0[1] + 16)
            game.settle()
        guess = "".join(str(j if v is None else v) for v in known)
        before = game.settle()
        game.check()
        for k in range(10):
            if known[k] is None and game.exact(k):
                known[k] = j
        if None not in known:
            break
        caption = game.caption()
        if caption != f"Controlla:{TRIES - game.checks}":
            fail(f"after check {game.checks} the button reads '{caption}'")
        print(f"check {game.checks}: symbol {j} exact at {[k for k in range(10) if known[k] == j]}; "
              f"the button reads '{caption}'")
    secret = "".join(map(str, known))
    if None in known or secret != guess:
        fail(f"no win after {game.checks} checks: the exact slots read {known}")
    if game.checks < 3:
        fail(f"won in {game.checks} checks; the check needs at least three (a rare code: run again)")

    # The winning message box, over the window until it is closed; the game behind waits.
    screen = game.shot("win.png")
    text = message_box_text(game, screen)
    if "YOUWIN!(HaiVinto!)" not in text:
        fail(f"after the winning check the message box reads '{text}', not 'YOU WIN! (Hai Vinto!)'")
    print(f"won in {game.checks} checks, the code was {secret}; the message box reads '{text}', "
          "while the game waits behind it")
    found = b.evaluate(SECRET_SCAN)
    if found is not None:
        if secret in found:
            fail("the secret can be read by the page's scripts")
        # The scan must see what the page holds: a planted copy is found.
        b.evaluate(f"document.body.dataset.probe = '{secret}'")
        if secret not in b.evaluate(SECRET_SCAN):
            fail("the scan for the secret does not see the page's document")
        b.evaluate("delete document.body.dataset.probe")
        print("the secret is nowhere in the page's document, storage or globals")

    # Enter closes the box (its OK button has the focus); then the next game is drawn.
    b.key("Enter")
    after = game.settle()
    game.shot("after-win.png")
    if len(set(game.board_cell(0, 0, after).getdata())) != 1:
        fail("after the message box the board still shows the last game's rows")
    caption = game.caption()
    if caption != f"Controlla:{TRIES}":
        fail(f"after the message box the button reads '{caption}', not 'C o n t r o l l a : {TRIES}'")
    if any(game.exact(k) for k in range(10)):
        fail("after the message box slots still show the last game's crosses")
    print(f"message box closed: the board is cleared and the button reads '{caption}'")


def message_box_text(game, screen):
    """The text of the window standing over the game's client area: found by its title bar,
    which has the colour of the game's own title bar when that was active."""
    s = game.s
    title = game.start.getpixel((round((game.cx + 300) * s), round((game.frame[1] + BORDER + 6) * s)))
    area = game.crop(0, 0, CLIENT_W, CLIENT_H, screen)
    mask = Image.eval(ImageChops.difference(area, Image.new("RGB", area.size, title)).convert("L"),
                      lambda v: 255 if v < 8 else 0)
    # Its rows: those that are mostly title-bar colour (a symbol may have a few such pixels).
    width, height = mask.size
    rows = [y for y in range(height)
            if mask.crop((0, y, width, y + 1)).histogram()[255] > 150 * s]
    if not rows:
        fail("the winning check opened no message box over the game")
    spans = [mask.crop((0, y, width, y + 1)).getbbox() for y in rows]
    bar = (min(b[0] for b in spans), rows[0], max(b[2] for b in spans), rows[-1] + 1)
    # The box's text lies in the band below its title bar.
    picture = area.crop((bar[0], bar[3], bar[2], bar[3] + round(60 * s)))
    return ocr(picture, s, "6")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("browser", choices=["chromium", "firefox"])
    parser.add_argument("site")
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--shots")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server, url = serve(os.path.abspath(args.site))
    workdir = tempfile.mkdtemp(prefix="quorvane-web-check-")
    browser = None
    try:
        browser = (Chromium if args.browser == "chromium" else Firefox)(args.scale, workdir)
        game = Game(browser, args.shots)
        play(game, url)
        sent = sorted({f"{path} ({encoding})" for path, encoding in SiteHandler.served})
        print("served: " + ", ".join(sent))
        print(f"{args.browser} at scale {args.scale}: the whole game played")
    except CheckFailed as e:
        print(f"web-check ({args.browser}): {e}", file=sys.stderr)
        if browser and args.shots:
            try:
                browser.screenshot().save(os.path.join(args.shots, "failed.png"))
            except Exception:
                pass
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
