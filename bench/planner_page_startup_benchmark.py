"""From navigation to the sample empire's map drawn, in headless Chromium: the planner page
(varnelle-empire.html, WebAssembly inside), started as a player comes back to it with the
sample kept in the browser, against a floor: a plain page with no script at all showing the
same table (every row and cell, made in this run from the page as it stands once started)
and the same map as a picture. The two take turns at going first, in pairs after a warm-up,
and the medians of their times and of the pairs' ratios page/floor are printed. The goal
is a ratio of 1.5 or less. Then where the page's time goes (one more run, its steps timed
by the page's own clock), and the size of the pages as sent compressed (gzip -9).
    /usr/bin/python3 bench/planner_page_startup_benchmark.py PLANNER.html [PAIRS]
PAIRS defaults to 30; varnelle.html is looked for beside PLANNER.html."""

import gzip
import pathlib
import re
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

# Runs before anything of either page: notes the time of the first frame in which the page
# is done (the planner idle with its map drawn; the floor loaded with its picture). Frames
# are where a page is painted, so the two are timed alike. It also notes when the
# WebAssembly is compiled and how long the steps of the page's start take, for the breakdown.
WATCH = """
(function() {
  window.steps = {};
  var note = function(name) { if (!(name in steps)) steps[name] = performance.now(); };
  // The page compiles its WebAssembly at once (no async compilation): the module and the
  // instance are built by their constructors, and the page's start follows.
  var timed = function(name, f) {
    return function() {
      var t = performance.now(), r = f.apply(this, arguments);
      var step = steps[name] || (steps[name] = [0, 0]);
      step[0] += performance.now() - t;
      step[1] += 1;
      return r;
    };
  };
  var Module = WebAssembly.Module, Instance = WebAssembly.Instance;
  WebAssembly.Module = function(bytes) {
    note('compile begins');
    var m = new Module(bytes);
    note('compiled');
    return m;
  };
  WebAssembly.Instance = function(module, imports) {
    var instance = new Instance(module, imports), P = window.VarnelleEmpire;
    note('instantiated');
    if (P) {
      // Each step's time, summed over the start: the table, the settings, each view.
      P.start = timed('start', P.start);
      P.renderTable = timed('table', P.renderTable);
      P.renderSettings = timed('settings', P.renderSettings);
      P.keep = timed('keep', P.keep);
      P.views.forEach(function(view, n) {
        if (view.render) view.render = timed('view ' + n + ' render', view.render);
        if (view.wire) view.wire = timed('view ' + n + ' wire', view.wire);
      });
    }
    return instance;
  };
  function drawn() {
    var canvas = document.getElementById('map');
    if (!canvas || !canvas.width || !canvas.height) return false;
    var g = canvas.getContext('2d');
    return g.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data[3] !== 0;
  }
  (function watch() {
    var root = document.documentElement, P = window.VarnelleEmpire;
    var done = root && root.dataset.floor !== undefined
      ? document.readyState === 'complete'
      : P && P.idle && drawn();
    if (done) { note('shown'); window.shown = performance.now(); return; }
    requestAnimationFrame(watch);
  })();
})();
"""


def make_floor(driver, page, folder):
    """The planner as it stands once started with the sample: its markup with the boxes'
    values written in, the map as a PNG, every script gone."""
    driver.get(page.resolve().as_uri())
    settle(driver)
    driver.find_element(browser.By.ID, "sample").click()
    settle(driver)
    html = driver.execute_script("""
      document.querySelectorAll('input').forEach(function(box) {
        if (box.type === 'checkbox') { if (box.checked) box.setAttribute('checked', ''); }
        else box.setAttribute('value', box.value);
      });
      document.querySelectorAll('option').forEach(function(item) {
        if (item.selected) item.setAttribute('selected', '');
      });
      var canvas = document.getElementById('map');
      var picture = document.createElement('img');
      picture.src = canvas.toDataURL('image/png');
      picture.width = canvas.width;
      picture.height = canvas.height;
      picture.style.cssText = canvas.style.cssText;
      picture.className = canvas.className;
      canvas.replaceWith(picture);
      var html = '<!DOCTYPE html>' + document.documentElement.outerHTML;
      picture.replaceWith(canvas);
      return html;""")
    html = re.sub(r"<script\b.*?</script>", "", html, flags=re.S)
    html = html.replace("<html", "<html data-floor", 1)
    if "<script" in html:
        sys.exit("the floor still has a script")
    rows = driver.execute_script("return document.querySelectorAll('#cities-body tr').length")
    floor = pathlib.Path(folder) / "floor.html"
    floor.write_text(html)
    return floor, rows


def settle(driver):
    browser.WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))


def time_once(driver, path):
    driver.get(path.resolve().as_uri())
    for _ in range(1000):
        shown = driver.execute_script("return window.shown")
        if shown is not None:
            return shown
    sys.exit("%s never finished starting" % path)


def gzipped(path):
    return len(gzip.compress(path.read_bytes(), 9))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with browser.chromium() as driver, tempfile.TemporaryDirectory() as folder:
        # The sample stays in the browser's storage: each start of the page restores it.
        floor, rows = make_floor(driver, page, folder)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        for _ in range(3):
            time_once(driver, page)
            time_once(driver, floor)
        page_ms, floor_ms = [], []
        for pair in range(pairs):
            order = [(page, page_ms), (floor, floor_ms)]
            for path, times in order if pair % 2 == 0 else reversed(order):
                times.append(time_once(driver, path))
        time_once(driver, page)
        steps = driver.execute_script("return window.steps")
        cities = driver.execute_script("return document.querySelectorAll('#cities-body tr').length")
    if cities != rows:
        sys.exit("the page started with %d cities, not the sample's %d" % (cities, rows))
    # Each pair ran back to back, so its ratio is the least touched by the machine's load
    # changing over the run; the median of those ratios is the figure that counts.
    ratios = [p / f for p, f in zip(page_ms, floor_ms)]
    print("sample empire (%d cities) drawn, medians of %d pairs: page %.1f ms, floor %.1f ms; "
          "ratio page/floor %.2f (pairs' ratios from %.2f to %.2f; goal 1.5 or less)"
          % (rows, pairs, statistics.median(page_ms), statistics.median(floor_ms),
             statistics.median(ratios), min(ratios), max(ratios)))
    print("one start of the page, ms from navigation: " + ", ".join(
        "%s %.1f" % (name, at) for name, at in steps.items() if not isinstance(at, list)))
    print("  its steps, ms in all (calls): " + ", ".join(
        "%s %.1f (%d)" % (name, at[0], at[1]) for name, at in steps.items() if isinstance(at, list)))
    for path in (page, page.parent / "varnelle.html"):
        if path.is_file():
            print("%s: %d bytes, %d gzipped" % (path.name, path.stat().st_size, gzipped(path)))


if __name__ == "__main__":
    main()
