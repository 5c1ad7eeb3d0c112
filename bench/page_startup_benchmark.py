"""From navigation to the first results shown, in headless Chromium: the page
(varnelle.html, WebAssembly inside) against a floor, a plain page with the same controls
already holding the same results and no script at all, made from the page itself as it
stands once started. Both are opened from disk; the two take turns at going first, in
pairs after a warm-up, and the medians of their times and of the pairs' ratios
page/floor are printed. The goal is a ratio of 1.3 or less.
    /usr/bin/python3 bench/page_startup_benchmark.py PAGE.html [PAIRS]
PAIRS defaults to 30."""

import pathlib
import re
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

# Runs before anything of the page: notes the time of the first frame in which the total
# box shows a result. Frames are where a page is painted, so the two pages are timed alike.
WATCH = """
(function watch() {
  var box = document.getElementById('IDC_RESULT_TOTAL');
  if (box && box.value !== '') { window.firstResults = performance.now(); return; }
  requestAnimationFrame(watch);
})();
"""


def make_floor(driver, page, folder):
    """The page as it stands once started, its scripts and handlers gone, the boxes'
    values written into the markup."""
    browser.Page(driver, page)
    html = driver.execute_script("""
      document.querySelectorAll('input').forEach(function(box) {
        if (box.type === 'checkbox') { if (box.checked) box.setAttribute('checked', ''); }
        else box.setAttribute('value', box.value);
      });
      document.querySelectorAll('option').forEach(function(item) {
        if (item.selected) item.setAttribute('selected', '');
      });
      return '<!DOCTYPE html>' + document.documentElement.outerHTML;""")
    html = re.sub(r"<script\b.*?</script>", "", html, flags=re.S)
    if "<script" in html:
        sys.exit("the floor still has a script")
    floor = pathlib.Path(folder) / "floor.html"
    floor.write_text(html)
    return floor


def time_once(driver, path):
    driver.get(path.resolve().as_uri())
    for _ in range(1000):
        shown = driver.execute_script("return window.firstResults")
        if shown is not None:
            return shown
    sys.exit("%s never showed its results" % path)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with browser.chromium() as driver, tempfile.TemporaryDirectory() as folder:
        floor = make_floor(driver, page, folder)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        for _ in range(3):
            time_once(driver, page)
            time_once(driver, floor)
        page_ms, floor_ms = [], []
        for pair in range(pairs):
            order = [(page, page_ms), (floor, floor_ms)]
            for path, times in order if pair % 2 == 0 else reversed(order):
                times.append(time_once(driver, path))
    # Each pair ran back to back, so its ratio is the least touched by the machine's load
    # changing over the run; the median of those ratios is the figure that counts.
    ratios = [p / f for p, f in zip(page_ms, floor_ms)]
    print("first results shown, medians of %d pairs: page %.1f ms, floor %.1f ms; "
          "ratio page/floor %.2f (pairs' ratios from %.2f to %.2f)"
          % (pairs, statistics.median(page_ms), statistics.median(floor_ms),
             statistics.median(ratios), min(ratios), max(ratios)))


if __name__ == "__main__":
    main()
