"""One step of a drag on the planner page's map, in headless Chromium: the capital of a
1,000-city empire moved one position by a pointer move, timed until the table's changed
cells and the map are drawn again and the page laid out. The yardstick, measured in the
same run between the steps, is putting a picture of the map's size into a canvas of that
size and laying the page out. The mean and the worst step are printed in ms, with the ratio
of the mean to the yardstick; the goal is a step of 16 ms or less (a frame at 60 Hz).
    /usr/bin/python3 bench/planner_page_drag_benchmark.py PAGE.html [STEPS]
STEPS defaults to 200."""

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
LANE = 50  # the capital runs along pos_nesw = LANE, which no other city stands on

HEADER = ("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
          "optimal,multip,commercial\n")


def empire():
    """The capital in the middle and 999 cities placed at random (from a fixed seed) off
    its lane, one of them the Forbidden Palace."""
    chance = random.Random(20261215)
    free = [(p, q) for p in range(SIZE + 1) for q in range(SIZE + 1) if q != LANE]
    places = chance.sample(free, CITIES - 1)
    rows = ["Capital,%d,%d,capital,1,0,1" % (SIZE // 2, LANE)]
    rows += ["City %d,%d,%d,%s,%d,%d,1" % (n + 1, p, q, "fp" if n == 0 else "",
                                         chance.randint(0, 3), chance.randint(0, 1))
             for n, (p, q) in enumerate(places)]
    return HEADER + "".join(row + ",Problematic,%d,%d,16,85,0\n" % (SIZE, SIZE) for row in rows)


# Runs in the page: presses the capital, then moves the pointer a position at a time along
# its lane, timing each move until the page is laid out, and between the moves the yardstick.
MEASURE = """
var steps = arguments[0], P = VarnelleEmpire;
var view = P.views.find(function(v) { return v.pointOf; }), canvas = P.el('map');
var at = view.pointOf(0), rect = canvas.getBoundingClientRect();
var width = canvas.width, height = canvas.height;
var send = function(type, x, y) {
  canvas.dispatchEvent(new PointerEvent(type, {bubbles: true, pointerId: 1, pointerType: 'mouse',
    isPrimary: true, button: 0, buttons: type === 'pointerup' ? 0 : 1,
    clientX: rect.left + x, clientY: rect.top + y}));
};
var floor = document.createElement('canvas');
floor.width = width; floor.height = height;
floor.style.cssText = 'position: fixed; left: 0; top: 0; opacity: 0; pointer-events: none';
document.body.appendChild(floor);
var fg = floor.getContext('2d'), picture = fg.createImageData(width, height);
for (var i = 0; i < picture.data.length; ++i) picture.data[i] = (i * 7) & 255;
send('pointerdown', at.x, at.y);
// The capital at (50, 50) goes east and down a position per step of s pixels each way.
var s = view.scale;
var times = [], floors = [], moved = 0, p = 0, way = 1;
for (var k = 0; k < steps; ++k) {
  if (Math.abs(p + way) > 20) way = -way;
  p += way;
  var t0 = performance.now();
  send('pointermove', at.x + p * s, at.y + p * s);
  void document.body.offsetHeight;
  var t1 = performance.now();
  fg.putImageData(picture, 0, 0);
  void document.body.offsetHeight;
  var t2 = performance.now();
  times.push(t1 - t0);
  floors.push(t2 - t1);
}
send('pointerup', at.x + p * s, at.y + p * s);
floor.remove();
return {times: times, floors: floors, width: width, height: height,
        rows: P.el('cities-body').rows.length, undo: P.table.undo};
"""


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with browser.chromium() as driver, tempfile.TemporaryDirectory() as folder:
        driver.set_window_size(1920, 1080)
        driver.set_script_timeout(3600)
        driver.get(page.resolve().as_uri())
        settle = WebDriverWait(driver, 60)
        settle.until(lambda d: d.execute_script(
            "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))
        path = pathlib.Path(folder) / "thousand.csv"
        path.write_text(empire())
        driver.find_element(By.ID, "open-file").send_keys(str(path))
        settle.until(lambda d: d.execute_script(
            "return VarnelleEmpire.idle && VarnelleEmpire.table.rows.length == %d" % CITIES))
        driver.execute_script(MEASURE, 5)  # a warm-up drag
        result = driver.execute_script(MEASURE, steps)
    times, floors = result["times"], result["floors"]
    mean, floor = statistics.mean(times), statistics.mean(floors)
    print("a drag step with %d cities (table of %d rows, map %d x %d): mean %.2f ms, worst "
          "%.2f ms over %d steps; yardstick (putImageData of the map's size) mean %.2f ms; "
          "ratio step/yardstick %.1f; goal 16 ms a step"
          % (CITIES, result["rows"], result["width"], result["height"], mean, max(times),
             len(times), floor, mean / floor))


if __name__ == "__main__":
    main()
