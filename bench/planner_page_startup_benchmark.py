"""From navigation to the sample empire's map drawn, in headless Chromium: the planner page
(varnelle-empire.html, WebAssembly inside), started as a player comes back to it with the
sample kept in the browser, against two floors made in this run from the page as it stands
once started, plain pages with no script at all: the table, the same page with every row
and cell and its map left blank, and the picture, the same again with the map drawn in as
an image. The three take turns at going first, in rounds after a warm-up, and the medians
of their times and of each round's ratios are printed. The goal is page/table of 1.5 or
less. Then where the page's time goes (its steps timed by the page's own clock, medians),
and the size of the pages as sent compressed (gzip -9).
    /usr/bin/python3 bench/planner_page_startup_benchmark.py PLANNER.html [ROUNDS]
ROUNDS defaults to 30; varnelle.html is looked for beside PLANNER.html."""

import gzip
import pathlib
import re
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

# Runs before anything of either page: notes the time of the first frame in which the page
# is done (the planner idle with its map drawn; a floor loaded, with its picture if any). Frames
# are where a page is painted, so the two are timed alike. It also notes when the
# WebAssembly is compiled and instantiated and how long the steps of the page's start take,
# for the breakdown.
WATCH = """
(function() {
  window.steps = {};
  var note = function(name) { if (!(name in steps)) steps[name] = performance.now(); };
  var timed = function(name, f) {
    return function() {
      var t = performance.now(), r = f.apply(this, arguments);
      var step = steps[name] || (steps[name] = [0, 0]);
      step[0] += performance.now() - t;
      step[1] += 1;
      return r;
    };
  };
  // The parser reaches the page's script: what comes before is the markup's and the
  // WebAssembly's.
  new MutationObserver(function(changes, observer) {
    if (!document.getElementById('program')) return;
    note('script reached');
    observer.disconnect();
  }).observe(document, {childList: true, subtree: true});
  // The page compiles its WebAssembly while it is parsed (WebAssembly.compile, off the main
  // thread) and instantiates it once both are done; the page's start follows.
  var instrument = function() {
    var P = window.VarnelleEmpire;
    if (!P) return;
    // Each step's time, summed over the start: the table, the settings, each view.
    // The core's calls too (the first call of a WebAssembly function compiles it).
    var start = timed('start', P.start);
    P.start = function(core) {
      note('start begins');
      Object.keys(core).forEach(function(name) {
        if (typeof core[name] === 'function' && /^[a-z]/.test(name))
          core[name] = timed('core.' + name, core[name]);
      });
      return start.apply(this, arguments);
    };
    P.renderTable = timed('table', P.renderTable);
    P.renderSettings = timed('settings', P.renderSettings);
    P.keep = timed('keep', P.keep);
    P.views.forEach(function(view, n) {
      if (view.render) view.render = timed('view ' + n + ' render', view.render);
      if (view.wire) view.wire = timed('view ' + n + ' wire', view.wire);
    });
  };
  var compile = WebAssembly.compile, instantiate = WebAssembly.instantiate;
  WebAssembly.compile = function(bytes) {
    note('compile begins');
    return compile.call(WebAssembly, bytes).then(function(module) {
      note('compiled');
      return module;
    });
  };
  WebAssembly.instantiate = function(module, imports) {
    instrument();
    return instantiate.call(WebAssembly, module, imports).then(function(instance) {
      note('instantiated');
      return instance;
    });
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


def make_floors(driver, page, folder):
    """The planner as it stands once started with the sample: its markup with the boxes'
    values written in and every script gone; once with the map blank and once with the map
    as a PNG. Returns both and the number of rows."""
    driver.get(page.resolve().as_uri())
    settle(driver)
    driver.find_element(browser.By.ID, "sample").click()
    settle(driver)
    driver.execute_script("""
      document.querySelectorAll('input').forEach(function(box) {
        if (box.type === 'checkbox') { if (box.checked) box.setAttribute('checked', ''); }
        else box.setAttribute('value', box.value);
      });
      document.querySelectorAll('option').forEach(function(item) {
        if (item.selected) item.setAttribute('selected', '');
      });""")
    table = driver.execute_script("return '<!DOCTYPE html>' + document.documentElement.outerHTML")
    picture = driver.execute_script("""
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
    rows = driver.execute_script("return document.querySelectorAll('#cities-body tr').length")
    floors = []
    for name, html in (("table", table), ("picture", picture)):
        html = re.sub(r"<script\b.*?</script>", "", html, flags=re.S)
        html = html.replace("<html", "<html data-floor", 1)
        if "<script" in html:
            sys.exit("the floor still has a script")
        floor = pathlib.Path(folder) / (name + ".html")
        floor.write_text(html)
        floors.append(floor)
    return floors, rows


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
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with browser.chromium() as driver, tempfile.TemporaryDirectory() as folder:
        # The sample stays in the browser's storage: each start of the page restores it.
        floors, rows = make_floors(driver, page, folder)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        pages = [page] + floors
        for _ in range(3):
            for path in pages:
                time_once(driver, path)
        times = [[] for _ in pages]
        steps = []  # the page's own steps in each of its starts
        for round_ in range(rounds):
            # Each page goes first, second and last in turn.
            for n in range(len(pages)):
                at = (n + round_) % len(pages)
                times[at].append(time_once(driver, pages[at]))
                if at == 0:
                    steps.append(driver.execute_script("return window.steps"))
        cities = driver.execute_script("return document.querySelectorAll('#cities-body tr').length")
    if cities != rows:
        sys.exit("the page started with %d cities, not the sample's %d" % (cities, rows))
    # Each round ran back to back, so its ratios are the least touched by the machine's load
    # changing over the run; the medians of those ratios are the figures that count.
    page_ms, table_ms, picture_ms = times
    print("sample empire (%d cities) drawn, medians of %d rounds: page %.1f ms, table %.1f ms, "
          "picture %.1f ms" % (rows, rounds, statistics.median(page_ms), statistics.median(table_ms),
                               statistics.median(picture_ms)))
    for name, floor_ms in (("table", table_ms), ("picture", picture_ms)):
        ratios = [p / f for p, f in zip(page_ms, floor_ms)]
        print("  ratio page/%s %.2f (rounds' ratios from %.2f to %.2f)%s"
              % (name, statistics.median(ratios), min(ratios), max(ratios),
                 "; goal 1.5 or less" if name == "table" else ""))
    # Moments (ms from navigation) in the order they came; steps (ms in all, calls) by name.
    # A step some start did not take counts as no time there.
    moments = sorted({n for start in steps for n, v in start.items() if not isinstance(v, list)},
                     key=lambda n: statistics.median(start.get(n, 0) for start in steps))
    timed = sorted({n for start in steps for n, v in start.items() if isinstance(v, list)})
    print("the page's start, medians, ms from navigation: " + ", ".join(
        "%s %.1f" % (n, statistics.median(start.get(n, 0) for start in steps)) for n in moments))
    print("  its steps, ms in all (calls): " + ", ".join(
        "%s %.1f (%d)" % (n, statistics.median(start.get(n, [0, 0])[0] for start in steps),
                          statistics.median(start.get(n, [0, 0])[1] for start in steps))
        for n in timed))
    for path in (page, page.parent / "varnelle.html"):
        if path.is_file():
            print("%s: %d bytes, %d gzipped" % (path.name, path.stat().st_size, gzipped(path)))


if __name__ == "__main__":
    main()
