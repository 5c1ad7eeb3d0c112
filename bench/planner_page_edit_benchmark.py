"""One edit on the planner page, in headless Chromium: a city's buildings changed in the table
of a 1,000-city empire (999 from its file and one added on the page, whose line the table
works out), timed until the page has drawn it and kept the empire for a reload (the browser
has written it). The same empire is opened twice, each in a window of its own:
with 60 MB of columns the planner passes through (60 columns of 1,000 bytes on every row)
and without them, and the two are edited in turn. The medians of an edit are printed in ms
with their ratio; the goal is a ratio of 1.2 or less: an edit costs what the cities cost,
not what the file weighs.
    /usr/bin/python3 bench/planner_page_edit_benchmark.py PAGE.html [EDITS]
EDITS (each way) defaults to 60."""

import pathlib
import random
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

CITIES = 1000
SIZE = 100
COLUMNS = 60
CELL = 1000
GOAL = 1.2

HEADER = ("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
          "optimal,multip,commercial")


def empire(extra):
    """The capital in the middle and 998 cities placed at random (from a fixed seed), one of
    them the Forbidden Palace; with extra, COLUMNS columns of CELL bytes on every row."""
    chance = random.Random(20261215)
    free = [(p, q) for p in range(SIZE + 1) for q in range(SIZE + 1) if (p, q) != (50, 50)]
    places = [(50, 50)] + chance.sample(free, CITIES - 2)
    header = HEADER + "".join(",note_%d" % n for n in range(COLUMNS) if extra) + "\n"
    rows = []
    for n, (p, q) in enumerate(places):
        seat = "capital" if n == 0 else "fp" if n == 1 else ""
        row = "City %d,%d,%d,%s,%d,0,1,Problematic,%d,%d,16,85,0" % (
            n, p, q, seat, chance.randint(0, 3), SIZE, SIZE)
        if extra:
            row += "".join("," + ("%d-%d " % (n, c) * CELL)[:CELL] for c in range(COLUMNS))
        rows.append(row + "\n")
    return header + "".join(rows)


# Runs in the page: edits the buildings of the last cities in turn (in sight once the city
# added is), each timed from the change to the end of the write that keeps it.
MEASURE = """
var edits = arguments[0], done = arguments[1], P = VarnelleEmpire, times = [], k = 0;
(function edit() {
  if (k === edits) return done(times);
  var box = P.el('cities-body').querySelector(
    'input[data-column="buildings"][data-city="' + (P.table.rows.length - 10 + k % 10) + '"]');
  var t0 = performance.now();
  box.value = String((Number(box.value) + 1) % 4);
  box.dispatchEvent(new Event('change', {bubbles: true}));
  P.writes.then(function() {
    times.push(performance.now() - t0);
    ++k;
    setTimeout(edit, 0);
  });
})();
"""


def open_in_window(driver, page, path, first):
    if not first:
        driver.switch_to.new_window("window")
    driver.get(page.resolve().as_uri())
    settle = WebDriverWait(driver, 600)
    settle.until(lambda d: d.execute_script(
        "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))
    driver.find_element(By.ID, "open-file").send_keys(str(path))
    settle.until(lambda d: d.execute_script(
        "return VarnelleEmpire.idle && VarnelleEmpire.table.rows.length == %d" % (CITIES - 1)))
    driver.find_element(By.ID, "add").click()
    settle.until(lambda d: d.execute_script(
        "return VarnelleEmpire.idle && VarnelleEmpire.table.rows.length == %d" % CITIES))
    driver.execute_async_script(MEASURE, 3)  # warm-up
    return driver.current_window_handle


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    edits = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    with browser.chromium() as driver, tempfile.TemporaryDirectory() as folder:
        driver.set_window_size(1600, 1000)
        driver.set_script_timeout(3600)
        windows = {}
        for name, extra in [("lean", False), ("heavy", True)]:
            path = pathlib.Path(folder) / (name + ".csv")
            path.write_text(empire(extra))
            windows[name] = (open_in_window(driver, page, path, not windows),
                             path.stat().st_size)
        times = {"lean": [], "heavy": []}
        batch = max(1, edits // 6)
        while len(times["heavy"]) < edits:
            for name in ("lean", "heavy"):
                driver.switch_to.window(windows[name][0])
                times[name] += driver.execute_async_script(MEASURE, batch)
    lean, heavy = statistics.median(times["lean"]), statistics.median(times["heavy"])
    print("an edit of %d cities kept for a reload: with %d MB of columns passed through "
          "median %.2f ms (worst %.2f), without them (%d kB) median %.2f ms (worst %.2f), "
          "over %d edits each; ratio %.2f; goal %.1f or less"
          % (CITIES, windows["heavy"][1] // 1000000, heavy, max(times["heavy"]),
             windows["lean"][1] // 1000, lean, max(times["lean"]), len(times["heavy"]),
             heavy / lean, GOAL))


if __name__ == "__main__":
    main()
