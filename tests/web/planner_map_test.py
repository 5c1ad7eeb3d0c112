"""The planner page's map as a player uses it: the capital dragged with the table following
while the button is still down and one Undo taking the whole drag back, a drag back to its
start leaving no edit, the ground dragged to pan, Ctrl+click founding a city, the arrows
stepping the selected city, a long press founding one and a pinch zooming,
the readout under the pointer saying what varnelle-calc --empire gives a city founded there,
and the wheel zooming about the pointer."""

import math
import pathlib
import re
import sys
import tempfile
import unittest

import browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None
CALC = None  # varnelle-calc, from the command line

HEADER = ("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
          "optimal,multip,commercial\n")
SETTINGS = "Problematic,60,60,16,85,0"
CITIES = [("Rome", 30, 30, "capital"), ("Antium", 36, 28, ""), ("Ostia", 24, 33, ""),
          ("Capua", 40, 44, "fp")]
# A city founded on the map is as the page's new city: no buildings, connected, no WLTK.
NEW_CITY = "0,0,1"


def empire_file(cities):
    return HEADER + "".join("%s,%d,%d,%s,%s,%s\n" % (name, p, q, seat, "0,0,1", SETTINGS)
                            for name, p, q, seat in cities)


def calc_rows(text):
    return browser.calc_rows(CALC, text)


class MapPage:
    def __init__(self, driver, folder, size=(2400, 1400), whole_map=True):
        self.driver = driver
        driver.set_window_size(*size)
        driver.get(PAGE.resolve().as_uri())
        # What the last test left kept goes: this page starts as a new tab on a new empire.
        driver.execute_async_script("""
            var done = arguments[0];
            sessionStorage.clear();
            var request = indexedDB.deleteDatabase('varnelle-empire');
            request.onsuccess = request.onerror = function() { done(); };""")
        driver.get(PAGE.resolve().as_uri())
        self.settle()
        path = pathlib.Path(folder) / "rome.csv"
        path.write_text(empire_file(CITIES))
        self.el("open-file").send_keys(str(path))
        self.settle()
        self.canvas = self.el("map")
        # The map opens on the empire's four cities; these tests reach all over it.
        if whole_map:
            self.el("map-wholeMap").click()
            self.settle()
            # The map as large as the page gives it at this size: some 4 pixels a step.
            assert self.step() > 3, "the map is drawn too small to point at positions"

    def settle(self):
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def point_of(self, name):
        """Where the city's marker is drawn, from the canvas's top left."""
        city = self.names().index(name)
        return self.driver.execute_script(
            "var v = VarnelleEmpire.views.find(function(v) { return v.pointOf; });"
            "return v.pointOf(arguments[0]);", city)

    def names(self):
        return [box.get_property("value") for box in self.driver.find_elements(
            By.CSS_SELECTOR, "#cities-body td:first-child input")]

    def cell(self, name, column):
        row = self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr")[
            self.names().index(name)]
        td = row.find_element(By.CSS_SELECTOR, 'td[data-column="%s"]' % column)
        boxes = td.find_elements(By.TAG_NAME, "input")
        return boxes[0].get_property("value") if boxes else td.text

    def step(self):
        """Pixels across (and down) per position step: from Rome at 30, 30 to Antium at
        36, 28 is eight steps across."""
        rome, antium = self.point_of("Rome"), self.point_of("Antium")
        return (antium["x"] - rome["x"]) / 8

    def point_at(self, p, q):
        """Where a position is drawn, from Rome's marker: a step along pos_nwse goes a step
        across to the east and down, one along pos_nesw a step across to the west and down."""
        rome, s = self.point_of("Rome"), self.step()
        return rome["x"] + s * ((p - 30) - (q - 30)), rome["y"] + s * ((p - 30) + (q - 30))

    def position(self, name):
        return int(self.cell(name, "pos_nwse")), int(self.cell(name, "pos_nesw"))

    def offset(self, x, y):
        """An offset from the canvas's middle, as WebDriver moves to it, for a canvas point."""
        size = self.canvas.size
        return round(x - size["width"] / 2), round(y - size["height"] / 2)

    def actions(self):
        return ActionChains(self.driver, duration=10)

    def hover(self, x, y):
        self.actions().move_to_element_with_offset(self.canvas, *self.offset(x, y)).perform()
        return self.el("map-readout").text

    def hover_position(self, p, q):
        """Points at a position (the pixel nearest it) and reads back which position the
        readout says is under the pointer, and the readout."""
        text = self.hover(*self.point_at(p, q))
        where = re.match(r"At (\d+), (\d+)\n", text)
        if not where:
            raise AssertionError("no position under the pointer: %r" % text)
        return (int(where.group(1)), int(where.group(2))), text

    def press_at(self, x, y):
        self.actions().move_to_element_with_offset(self.canvas, *self.offset(x, y)) \
            .click_and_hold().perform()

    def undo_enabled(self):
        return self.el("undo").is_enabled()

    def click_city(self, name):
        at = self.point_of(name)
        self.actions().move_to_element_with_offset(self.canvas, *self.offset(at["x"], at["y"])) \
            .click().perform()
        self.settle()

    def backing_stores(self):
        """Each canvas of the map and its legends: its backing store's size over its CSS
        size, across and down."""
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#map-panel canvas'), function(c) {"
            "  var box = c.getBoundingClientRect();"
            "  return [c.width / box.width, c.height / box.height]; });")


class PlannerMapTest(browser.BrowserTestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory())
        self.page = MapPage(self.driver, self.folder)

    def test_dragging_the_capital_moves_it_live_and_undoes_as_one_edit(self):
        page = self.page
        rows = calc_rows(empire_file(CITIES))
        self.assertEqual(page.cell("Antium", "distance"), rows["Antium"]["distance"])
        self.assertNotEqual(page.el("status").text, "")  # what opening the file said
        rome = page.point_of("Rome")
        page.press_at(rome["x"], rome["y"])
        step = page.step()
        for _ in range(4):
            page.actions().move_by_offset(round(3 * step), 0).perform()
        # The button is still down: the table already shows Rome where the pointer is, and
        # Antium's distance part from there, as varnelle-calc works it out.
        moved = page.position("Rome")
        self.assertNotEqual(moved, (30, 30))
        moved_cities = [(n, *moved, s) if n == "Rome" else (n, p, q, s) for n, p, q, s in CITIES]
        self.assertEqual(page.cell("Antium", "distance"),
                         calc_rows(empire_file(moved_cities))["Antium"]["distance"])
        page.actions().release().perform()
        page.settle()
        self.assertEqual(page.position("Rome"), moved)
        self.assertEqual(self.driver.find_element(By.ID, "undo").get_attribute("title"),
                         "Undo Move Rome")
        # It is over once the empire has changed, as on the desktop.
        self.assertEqual(page.el("status").text, "")
        page.canvas.click()  # the map has the focus, as after a drag
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL) \
            .perform()
        page.settle()
        self.assertEqual(page.position("Rome"), (30, 30))
        self.assertEqual(page.cell("Antium", "distance"), rows["Antium"]["distance"])
        self.assertFalse(page.undo_enabled())

    def test_a_drag_back_to_its_start_leaves_no_edit(self):
        page = self.page
        antium = page.point_of("Antium")
        page.press_at(antium["x"], antium["y"])
        dx, dy = round(5 * page.step()), round(2 * page.step())
        page.actions().move_by_offset(dx, dy).perform()
        self.assertNotEqual(page.position("Antium"), (36, 28))
        page.actions().move_by_offset(-dx, -dy).release().perform()
        page.settle()
        self.assertEqual(page.position("Antium"), (36, 28))
        self.assertFalse(page.undo_enabled())

    def test_ctrl_click_founds_a_city_and_the_arrows_step_it(self):
        page = self.page
        (p, q), _ = page.hover_position(40, 22)
        self.assertLessEqual(abs(p - 40) + abs(q - 22), 2)
        ActionChains(self.driver).key_down(Keys.CONTROL).click().key_up(Keys.CONTROL).perform()
        page.settle()
        self.assertEqual(page.names()[-1], "City 5")
        self.assertEqual(page.position("City 5"), (p, q))
        self.assertEqual(self.driver.execute_script("return VarnelleEmpire.selected"), 4)
        ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
        page.settle()
        self.assertEqual(page.position("City 5"), (p + 1, q - 1))
        # Each arrow its own way, north up: right, up, left, down.
        for key, at in [(Keys.ARROW_UP, (p, q - 2)), (Keys.ARROW_LEFT, (p - 1, q - 1)),
                        (Keys.ARROW_DOWN, (p, q))]:
            ActionChains(self.driver).send_keys(key).perform()
            page.settle()
            self.assertEqual(page.position("City 5"), at)
        page.el("undo").click()
        page.settle()
        self.assertEqual(page.position("City 5"), (p - 1, q - 1))

    def test_the_readout_says_what_varnelle_calc_gives_a_city_founded_there(self):
        page = self.page
        # Beside the capital, far out, by the palace, in the map's corners.
        for p, q in [(34, 34), (10, 45), (48, 40), (3, 3), (57, 57), (57, 3)]:
            (p, q), text = page.hover_position(p, q)
            rows = calc_rows(empire_file(CITIES) + "Newcomer,%d,%d,,%s,%s\n"
                             % (p, q, NEW_CITY, SETTINGS))
            row = rows["Newcomer"]
            self.assertEqual(text, "At %d, %d\na new city: %s %% corruption\n"
                             "distance part %s %%, city count part %s %%"
                             % (p, q, row["total"], row["distance"], row["cities"]))
        page.hover(2, 2)  # the corner of the canvas, off the map
        self.assertEqual(page.el("map-readout").text, "")

    def test_the_wheel_zooms_about_the_pointer(self):
        page = self.page
        rome, capua = page.point_of("Rome"), page.point_of("Capua")
        x, y = page.point_at(33, 36)
        _, before = page.hover_position(33, 36)
        origin = ScrollOrigin.from_element(page.canvas, *page.offset(x, y))
        ActionChains(self.driver).scroll_from_origin(origin, 0, -200).perform()
        page.settle()
        self.assertEqual(page.el("map-readout").text, before)  # the ground under it stays
        rome2, capua2 = page.point_of("Rome"), page.point_of("Capua")
        span = abs(capua["x"] - rome["x"]) + abs(capua["y"] - rome["y"])
        span2 = abs(capua2["x"] - rome2["x"]) + abs(capua2["y"] - rome2["y"])
        self.assertAlmostEqual(span2 / span, 1.25 ** 2, places=2)

    def test_the_colour_bar_follows_the_page_to_a_phone_and_back(self):
        legend = self.driver.execute_script(
            "return JSON.parse(VarnelleEmpire.core.mapStyle()).legend")

        def bar_becomes(width):
            WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
                "return parseFloat(document.querySelector('.map-legend .bar')"
                ".style.width)") == width + 16)

        bar_becomes(legend["barWidth"])
        self.driver.set_window_size(390, 844)
        bar_becomes(legend["narrowBarWidth"])
        # Wide again, with nothing else changed: the bar is drawn again at its full width.
        self.driver.set_window_size(2400, 1400)
        bar_becomes(legend["barWidth"])

    def test_dragging_the_ground_pans_and_moves_no_city(self):
        page = self.page
        rome = page.point_of("Rome")
        x, y = page.point_at(12, 12)  # ground to the north-west of every city
        page.press_at(x, y)
        page.actions().move_by_offset(30, 20).release().perform()
        page.settle()
        moved = page.point_of("Rome")
        self.assertAlmostEqual(moved["x"] - rome["x"], 30, delta=1)
        self.assertAlmostEqual(moved["y"] - rome["y"], 20, delta=1)
        self.assertEqual(page.position("Rome"), (30, 30))
        self.assertFalse(page.undo_enabled())

    def test_a_long_press_founds_a_city_and_a_pinch_zooms(self):
        page = self.page
        x, y = page.point_at(45, 20)
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        press = ActionBuilder(self.driver, mouse=finger, duration=10)
        press.pointer_action.move_to(page.canvas, *page.offset(x, y)).pointer_down() \
            .pause(1).pointer_up()
        press.perform()
        page.settle()
        self.assertEqual(page.names()[-1], "City 5")

        rome, capua = page.point_of("Rome"), page.point_of("Capua")
        mx, my = (rome["x"] + capua["x"]) / 2, (rome["y"] + capua["y"]) / 2
        pinch = ActionBuilder(self.driver)
        one = pinch.add_pointer_input(interaction.POINTER_TOUCH, "one")
        two = pinch.add_pointer_input(interaction.POINTER_TOUCH, "two")
        # Two fingers on the ground either side of the middle, spread to twice as far apart:
        # each finger's n-th action happens with the other's.
        for finger, way in ((one, -1), (two, 1)):
            finger.create_pointer_move(0, *page.offset(mx + way * 30, my), origin=page.canvas)
            finger.create_pointer_down(button=MouseButton.LEFT)
            finger.create_pointer_move(50, *page.offset(mx + way * 60, my), origin=page.canvas)
            finger.create_pointer_up(MouseButton.LEFT)
        pinch.perform()
        page.settle()
        rome2, capua2 = page.point_of("Rome"), page.point_of("Capua")
        self.assertAlmostEqual((capua2["x"] - rome2["x"]) / (capua["x"] - rome["x"]), 2,
                               delta=0.05)


class MapFitTest(browser.BrowserTestCase):
    """The map as it opens: on the empire's cities, with the two fits by button and by key."""

    def test_the_map_opens_on_the_empire_and_fits_either_way(self):
        page = MapPage(self.driver, self.enterContext(tempfile.TemporaryDirectory()),
                       whole_map=False)
        size = page.canvas.size

        def every_city_in_sight():
            for name, _, _, _ in CITIES:
                at = page.point_of(name)
                if not at or not (0 <= at["x"] <= size["width"] and
                                  0 <= at["y"] <= size["height"]):
                    return False
            return True

        self.assertTrue(every_city_in_sight())
        opened = page.step()
        page.el("map-wholeMap").click()
        page.settle()
        whole = page.step()
        self.assertGreater(opened, 2 * whole)
        self.assertTrue(every_city_in_sight())
        # The fits' keys are the map's while it has the focus.
        page.canvas.click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("0").key_up(Keys.CONTROL) \
            .perform()
        page.settle()
        self.assertAlmostEqual(page.step(), opened, places=6)
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("0") \
            .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        page.settle()
        self.assertAlmostEqual(page.step(), whole, places=6)
        button = page.el("map-fitEmpire")
        self.assertEqual(button.get_attribute("aria-keyshortcuts"), "Control+0")
        button.click()
        page.settle()
        self.assertAlmostEqual(page.step(), opened, places=6)


    def test_a_small_map_is_shown_at_the_size_it_is_drawn(self):
        # At 1280 by 720 the map's panel leaves it its least height: the canvas shows every
        # pixel it is drawn with, neither stretched nor cut, so a point lands where it points.
        page = MapPage(self.driver, self.enterContext(tempfile.TemporaryDirectory()),
                       size=(1280, 720), whole_map=False)
        self.assertEqual(page.backing_stores(), [[1, 1]] * len(page.backing_stores()))
        page.click_city("Capua")
        self.assertEqual(self.driver.execute_script("return VarnelleEmpire.selected"),
                         page.names().index("Capua"))


class MapPointingTest(browser.BrowserTestCase):
    """Where a press lands on the whole map, a finger's drag, and a drag held off a city."""

    def setUp(self):
        self.page = MapPage(self.driver, self.enterContext(tempfile.TemporaryDirectory()))

    def finger(self, start, moves):
        """A finger pressed at a canvas point, moved by each offset in turn, and lifted."""
        touch = PointerInput(interaction.POINTER_TOUCH, "finger")
        action = ActionBuilder(self.driver, mouse=touch, duration=10)
        x, y = start
        action.pointer_action.move_to(self.page.canvas, *self.page.offset(x, y)).pointer_down()
        for dx, dy in moves:
            x, y = x + dx, y + dy
            action.pointer_action.move_to(self.page.canvas, *self.page.offset(x, y))
        action.pointer_action.pointer_up()
        action.perform()
        self.page.settle()

    def test_ctrl_click_founds_beside_a_city_whose_marker_reaches_there(self):
        page = self.page
        # Two notches out: Rome's marker reaches the positions round it.
        origin = ScrollOrigin.from_element(page.canvas, 0, 0)
        ActionChains(self.driver).scroll_from_origin(origin, 0, 200).perform()
        page.settle()
        rome = page.point_of("Rome")
        x, y = page.point_at(31, 30)
        self.assertLess(math.hypot(x - rome["x"], y - rome["y"]), 9)
        page.actions().move_to_element_with_offset(page.canvas, *page.offset(x, y)).perform()
        ActionChains(self.driver).key_down(Keys.CONTROL).click().key_up(Keys.CONTROL).perform()
        page.settle()
        self.assertEqual(page.names()[-1], "City 5")
        self.assertEqual(page.position("City 5"), (31, 30))
        # On a city's own position Ctrl+click selects it.
        page.actions().move_to_element_with_offset(page.canvas, *page.offset(
            rome["x"], rome["y"])).key_down(Keys.CONTROL).click().key_up(Keys.CONTROL).perform()
        page.settle()
        self.assertEqual(len(page.names()), 5)
        self.assertEqual(self.driver.execute_script("return VarnelleEmpire.selected"), 0)

    def test_a_finger_moves_a_city_by_the_positions_it_covers(self):
        page = self.page
        while page.step() > 7:  # zoomed out until a finger's wander covers a position
            ActionChains(self.driver).scroll_from_origin(
                ScrollOrigin.from_element(page.canvas, 0, 0), 0, 100).perform()
            page.settle()
        antium, step = page.point_of("Antium"), page.step()
        start = (antium["x"], antium["y"])
        # A tap that wanders down by most of a position along pos_nwse, a few pixels.
        wander = 0.35 * step
        self.assertLess(math.hypot(2 * wander, 2 * wander), 8)
        self.finger(start, [(wander, wander), (wander, wander)])
        self.assertEqual(page.position("Antium"), (36, 28))
        self.assertFalse(page.undo_enabled())
        # 30 pixels east in six moves: half as many positions as steps along each diagonal.
        self.finger(start, [(5, 0)] * 6)
        covered = round(15 / step)
        self.assertGreater(covered, 1)
        self.assertEqual(page.position("Antium"), (36 + covered, 28 - covered))

    def test_a_drag_onto_a_city_stops_short_and_says_why(self):
        page = self.page
        antium, rome = page.point_of("Antium"), page.point_of("Rome")
        page.press_at(antium["x"], antium["y"])
        for k in range(1, 11):
            page.actions().move_to_element_with_offset(page.canvas, *page.offset(
                antium["x"] + (rome["x"] - antium["x"]) * k / 10,
                antium["y"] + (rome["y"] - antium["y"]) * k / 10)).perform()
        page.actions().release().perform()
        page.settle()
        said = re.fullmatch(r"Antium stops at (\d+), (\d+): Rome already stands at 30, 30",
                            page.el("status").text)
        self.assertTrue(said, page.el("status").text)
        stop = (int(said.group(1)), int(said.group(2)))
        self.assertEqual(page.position("Antium"), stop)
        self.assertLessEqual(abs(stop[0] - 30) + abs(stop[1] - 30), 2)


class ScaledMapTest(unittest.TestCase):
    """The map on a screen of two device pixels to a CSS pixel, and on one whose ratio
    changes (the browser zoomed, the window moved to another screen)."""

    def setUp(self):
        self.driver = self.enterContext(browser.chromium(["--force-device-scale-factor=2"]))
        self.page = MapPage(self.driver, self.enterContext(tempfile.TemporaryDirectory()),
                            size=(1600, 1000))

    def selected(self):
        return self.driver.execute_script("return VarnelleEmpire.selected")

    def test_the_map_is_drawn_at_the_screens_pixels_and_a_click_still_selects(self):
        page = self.page
        self.assertEqual(self.driver.execute_script("return devicePixelRatio"), 2)
        stores = page.backing_stores()
        self.assertGreater(len(stores), 4)  # the map, the colours' bar, the markers' icons
        self.assertEqual(stores, [[2, 2]] * len(stores))
        page.click_city("Antium")
        self.assertEqual(self.selected(), page.names().index("Antium"))
        browser.save_screenshot(self.driver, "map-1600x1000-scale2.png")
        # The ratio falls to 1: every canvas follows, and a click still finds its city.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 0, "height": 0, "deviceScaleFactor": 1, "mobile": False})
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return VarnelleEmpire.el('map').width") ==
            d.execute_script("return VarnelleEmpire.el('map').clientWidth"))
        stores = page.backing_stores()
        self.assertEqual(stores, [[1, 1]] * len(stores))
        page.click_city("Ostia")
        self.assertEqual(self.selected(), page.names().index("Ostia"))


# What the page drew where, in the canvas's pixels: each name's box and leader line with its
# city, each city's marker (its reach, the ring's where selected), each note's box.
DRAWN = """
    var v = VarnelleEmpire.views.find(function(v) { return v.pointOf; });
    var canvas = v.canvas.getBoundingClientRect(), m = v.markers, markers = [];
    for (var k = 0; k < m.length; k += 5) {
      var reach = v.style.markers[m[k + 2]].reach;
      if (m[k + 3]) reach += v.style.ring.offset + 1;
      markers.push({city: m[k + 4], x: m[k], y: m[k + 1], reach: reach});
    }
    var notes = Array.from(document.querySelectorAll('.map-notes div'), function(d) {
      var r = d.getBoundingClientRect();
      return {hidden: d.hidden, left: r.left - canvas.left, top: r.top - canvas.top,
              width: r.width, height: r.height, text: d.textContent};
    });
    return {names: v.drawnNames, markers: markers, notes: notes,
            width: canvas.width, height: canvas.height};"""


def gap(a, b):
    """How far apart two boxes (left, top, width, height) are at their nearest."""
    dx = max(0, b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]))
    dy = max(0, b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]))
    return (dx * dx + dy * dy) ** 0.5


class PlannerMapNamesTest(browser.BrowserTestCase):
    """The sample at a desktop's size, a laptop's and a phone's: each name drawn touches its
    own marker or has a line leading from it, and keeps clear of every other marker; the seats
    are named; the notes lie off every city; over a city the readout names it."""

    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory())
        self.page = MapPage(self.driver, folder, (1600, 1000))
        self.page.el("sample").click()
        self.page.settle()

    def check(self, when):
        drawn = self.driver.execute_script(DRAWN)
        markers = {m["city"]: m for m in drawn["markers"]}
        box = lambda m: (m["x"] - m["reach"], m["y"] - m["reach"], 2 * m["reach"], 2 * m["reach"])
        for name in drawn["names"]:
            rect = (name["left"], name["top"], name["width"], name["height"])
            own = markers[name["city"]]
            with self.subTest(when=when, city=name["city"]):
                if name["leader"]:
                    x1, y1, x2, y2 = name["leader"]
                    self.assertAlmostEqual(((x1 - own["x"]) ** 2 + (y1 - own["y"]) ** 2) ** 0.5,
                                           own["reach"], delta=0.5)
                    self.assertLess(gap(rect, (x2, y2, 0, 0)), 0.5)
                else:
                    self.assertLessEqual(gap(rect, box(own)), 3.5)
                for city, other in markers.items():
                    if city != name["city"]:
                        self.assertGreaterEqual(gap(rect, box(other)), 7.5)
        named = {name["city"] for name in drawn["names"]}
        for note in drawn["notes"]:
            if note["hidden"]:
                continue
            rect = (note["left"], note["top"], note["width"], note["height"])
            for other in markers.values():
                self.assertGreater(gap(rect, box(other)), 0, "%s over a city" % note["text"])
        return drawn, named

    def test_names_and_notes_keep_to_their_own_cities(self):
        page = self.page
        for width, height in [(1600, 1000), (1280, 720), (390, 844)]:
            self.driver.set_window_size(width, height)
            if width < 700:
                page.el("show-map").click()
            page.settle()
            drawn, named = self.check("%dx%d" % (width, height))
            # Rome and Mediolanum, the seats (the first and the ninth cities), are named.
            self.assertTrue({0, 8} <= named, (width, named))
            if width == 1600:
                self.assertGreaterEqual(len(named), 12)
            browser.save_screenshot(self.driver, "planner-map-%dx%d.png" % (width, height))
        # Over a city, the readout names it with its own numbers.
        self.driver.set_window_size(1600, 1000)
        page.settle()
        canvas = page.el("map")
        rome = self.driver.execute_script(
            "var v = VarnelleEmpire.views.find(function(v) { return v.pointOf; });"
            "return v.pointOf(0);")
        size = canvas.size
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, round(rome["x"] - size["width"] / 2),
            round(rome["y"] - size["height"] / 2)).perform()
        self.assertEqual(page.el("map-readout").text,
                         "Rome (Capital) at 40, 44\ncorruption 1 %\n"
                         "distance part 1 %, city count part 0 %")
        # Cities beyond a narrower map: the note lies off every city too.
        page.el("setting-map_width").click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys("40", Keys.ENTER).perform()
        page.settle()
        drawn, _ = self.check("a note")
        self.assertTrue([n for n in drawn["notes"] if not n["hidden"]])
        browser.save_screenshot(self.driver, "planner-map-1600x1000-note.png")
        # On a phone the note folds to its first words, the whole in its tip.
        self.driver.set_window_size(390, 844)
        page.settle()
        drawn, _ = self.check("a note on a phone")
        shown = [n for n in drawn["notes"] if not n["hidden"]]
        self.assertEqual([n["text"] for n in shown], ["7 cities beyond the map size"])
        browser.save_screenshot(self.driver, "planner-map-390x844-note.png")


if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
