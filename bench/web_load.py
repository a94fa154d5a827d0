#!/usr/bin/python3
"""How much the web page loads and how soon it shows the game, in Debian's headless Chromium.

    web_load.py <site folder> [--runs N]

Serves the folder on 127.0.0.1 (gzip copies, the encoding the size target counts), loads the
page N times with the browser's cache off and prints: every file the page loaded with its
size as sent, their sum; and per load the time from navigation to the first frame on which
the game's window stands (screen frames from the browser's screencast, each compared with the
page's background), with the median.
"""
import argparse
import base64
import io
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
check = __import__("web-check")
from PIL import Image, ImageChops  # noqa: E402


def window_shown(png, scale):
    """Whether a screen frame holds the game's window: its client area's width of pixels off
    the background, in the middle row of the screen."""
    image = Image.open(io.BytesIO(base64.b64decode(png))).convert("RGB")
    background = image.getpixel((0, 0))
    box = ImageChops.difference(image, Image.new("RGB", image.size, background)).getbbox()
    return bool(box) and (box[2] - box[0]) / scale >= check.CLIENT_W


def one_load(browser, url):
    b = browser
    b.call("Page.navigate", url="about:blank")
    time.sleep(0.5)
    b.call("Page.startScreencast", format="png", everyNthFrame=1)
    b.call("Page.navigate", url=url)
    frames = []
    deadline = time.time() + 30
    while time.time() < deadline:
        event = b.receive()
        if event.get("method") != "Page.screencastFrame":
            continue
        params = event["params"]
        b.call("Page.screencastFrameAck", sessionId=params["sessionId"])
        frames.append((params["metadata"]["timestamp"] * 1000, window_shown(params["data"], 1)))
        if frames[-1][1]:
            break
    b.call("Page.stopScreencast")
    origin = b.evaluate("performance.timeOrigin")  # the game page's navigation start
    shown = [t for t, ok in frames if ok and t > origin]
    if not shown:
        check.fail("the game's window never showed")
    return shown[0] - origin


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    check.SiteHandler.encodings = ("gzip",)
    server, url = check.serve(site)
    workdir = tempfile.mkdtemp(prefix="quorvane-web-bench-")
    browser = check.Chromium(1, workdir)
    try:
        times = []
        for run in range(args.runs):
            check.SiteHandler.served.clear()
            times.append(one_load(browser, url))
            if run == 0:
                sent = sorted(set(check.SiteHandler.served))
        total = 0
        print("loaded by the page (as sent, gzip):")
        for path, encoding in sent:
            file = os.path.join(site, path.lstrip("/") or "index.html")
            if not os.path.isfile(file):
                check.fail(f"the page asked for {path}, which the site does not have")
            size = os.path.getsize(file + ".gz" if encoding == "gzip" else file)
            raw = os.path.getsize(file)
            total += size
            print(f"  {path:18} {size:>10,} bytes  ({raw:,} unpacked, {encoding})")
        print(f"  {'all':18} {total:>10,} bytes = {total / 1e6:.2f} MB")
        print("first frame with the window after navigation, cache off: "
              + ", ".join(f"{t:.0f}" for t in times) + " ms")
        print(f"median {statistics.median(times):.0f} ms, slowest {max(times):.0f} ms over {len(times)} loads")
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
