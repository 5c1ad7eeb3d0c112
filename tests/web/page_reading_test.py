"""The page as a player reads it: on a narrow screen or zoomed in, every control can still
be reached and used; texts keep their contrast in the light and the dark scheme; a screen
reader hears the results change; every control explains itself, in its title and in the
help panel that the caption's button opens. Each run leaves screenshots next to the page
(see SHOTS)."""

import os
import pathlib
import re
import shutil
import tempfile
import unittest

import browser
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = None  # from the command line
SHOTS = None  # the folder of the page

WINDOW = "#IDD_VARNELLE_DIALOG"
RESULTS = ["IDC_RESULT_TOTAL", "IDC_RESULT_DISTANCE", "IDC_RESULT_CITIES"]
# Distances 4 and 2 with 10 closer cities: 56 % in all, 18 from distance, 38 from cities.
RECORD = [("IDC_DIST_NWSE", "4"), ("IDC_DIST_NESW", "2"), ("IDC_CLOSER_CITIES", "10")]
EXPECTED = ["56", "18", "38"]

# Where each part of a control's rectangle lies in the document, scrolled or not.
DOCUMENT_RECTS = """
return Array.from(document.querySelectorAll(arguments[0])).map(function(el) {
  var r = el.getBoundingClientRect();
  return {id: el.id || el.className, left: r.left + scrollX, top: r.top + scrollY,
          right: r.right + scrollX, bottom: r.bottom + scrollY};
}).concat([{id: 'document', right: document.documentElement.scrollWidth,
            bottom: document.documentElement.scrollHeight}]);
"""

# Each text and the colour of what lies behind it: the first opaque background up the tree.
COLOURS = """
return Array.from(document.querySelectorAll(arguments[0])).filter(function(el) {
  return el.getClientRects().length && (el.textContent || el.value || '').trim();
}).map(function(el) {
  var back = el;
  while (back && /^rgba\\(.*, 0\\)$|transparent/.test(getComputedStyle(back).backgroundColor))
    back = back.parentElement;
  return {kind: el.className.split(' ')[0] || el.tagName.toLowerCase(), id: el.id,
          what: (el.textContent || el.value).slice(0, 30), text: getComputedStyle(el).color,
          back: back ? getComputedStyle(back).backgroundColor : 'rgb(255, 255, 255)'};
});
"""
TEXTS = WINDOW + " :is(.label, .legend, .check, .edit, .button, .list, .title, dt, dd)"


def luminance(colour):
    channels = [int(c) / 255 for c in re.findall(r"[\d.]+", colour)[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    light, dark = sorted([luminance(a), luminance(b)], reverse=True)
    return (light + 0.05) / (dark + 0.05)


class ReadingTest(browser.BrowserTestCase):
    def open(self, width=800, height=700, scale=1, scheme="light"):
        """The page on a screen of this many CSS pixels at this zoom, in this scheme."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        return browser.Page(self.driver, PAGE)

    def calculate_record(self, page):
        for box, text in RECORD:
            page.type_into(box, text)
        page.click("IDC_CALCULATE")
        self.assertEqual([page.value(box) for box in RESULTS], EXPECTED)

    def help_button(self):
        return self.driver.find_element(By.CSS_SELECTOR, WINDOW + " .help-button")

    def assert_inside_document(self, selector):
        *rects, document = self.driver.execute_script(DOCUMENT_RECTS, selector)
        self.assertTrue(rects, selector)
        for rect in rects:
            self.assertGreaterEqual(rect["left"], 0, rect)
            self.assertGreaterEqual(rect["top"], 0, rect)
            self.assertLessEqual(rect["right"], document["right"], rect)
            self.assertLessEqual(rect["bottom"], document["bottom"], rect)

    def test_narrow_or_zoomed_screens_reach_every_control(self):
        # Phones of 320 and 250 CSS pixels, and a 1280 by 720 screen at 200 %.
        for width, height, scale in [(320, 700, 1), (250, 600, 1), (640, 360, 2)]:
            with self.subTest(width=width, height=height, scale=scale):
                page = self.open(width, height, scale)
                self.assert_inside_document(WINDOW + ", " + WINDOW + " [id^=IDC_], .help-button")
                # Typed and clicked as a player does: each box is scrolled to first.
                self.calculate_record(page)
                page.click("IDC_SET_DEFAULTS")
                self.assert_inside_document("#IDD_DEFAULTS, #IDD_DEFAULTS button")
                page.click("IDOK")  # Regent, the first choice, makes % Multip 90
                self.assertEqual(page.value("IDC_MULTIP"), "90")
                if SHOTS and scale == 1:
                    page.screenshot(SHOTS / ("varnelle-page-%d.png" % width))

    def test_texts_keep_their_contrast_in_both_schemes(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme=scheme):
                page = self.open(scheme=scheme)
                self.help_button().click()
                texts = self.driver.execute_script(COLOURS, TEXTS)
                kinds = {t["kind"] for t in texts}
                self.assertLessEqual({"label", "legend", "check", "title", "dt", "dd"}, kinds)
                self.assertLessEqual(set(RESULTS), {t["id"] for t in texts})
                for text in texts:
                    self.assertGreaterEqual(contrast(text["text"], text["back"]), 4.5, text)
                if scheme == "dark":
                    # A dark page: the desk and the window's face are both dark.
                    faces = self.driver.execute_script(
                        "return [document.body, document.querySelector(arguments[0])].map("
                        "function(el) { return getComputedStyle(el).backgroundColor; })", WINDOW)
                    for face in faces:
                        self.assertLess(luminance(face), 0.05, face)
                    if SHOTS:
                        page.screenshot(SHOTS / "varnelle-page-dark.png")

    def test_results_are_announced_when_they_change(self):
        page = self.open()
        [status] = self.driver.find_elements(By.CSS_SELECTOR, WINDOW + " [aria-live=polite]")
        self.assertEqual(status.get_attribute("role"), "status")
        self.assertEqual(status.get_attribute("textContent"),
                         "Corruption (%): Total 3, Distance 3, Cities 0")
        self.calculate_record(page)
        self.assertEqual(status.get_attribute("textContent"),
                         "Corruption (%): Total 56, Distance 18, Cities 38")
        # Enter calculates as the button does, and is heard the same way.
        page.type_into("IDC_CLOSER_CITIES", "13")
        page.keys(Keys.ENTER)
        self.assertEqual([page.value(box) for box in RESULTS], ["68", "18", "50"])
        self.assertEqual(status.get_attribute("textContent"),
                         "Corruption (%): Total 68, Distance 18, Cities 50")

    def test_every_control_explains_itself(self):
        page = self.open()
        controls = self.driver.find_elements(By.CSS_SELECTOR, WINDOW + " [id^=IDC_]")
        panel = self.driver.find_element(By.ID, self.help_button().get_attribute("aria-controls"))
        terms = [t.get_attribute("textContent") for t in panel.find_elements(By.TAG_NAME, "dt")]
        texts = [t.get_attribute("textContent") for t in panel.find_elements(By.TAG_NAME, "dd")]
        self.assertEqual(len(terms), len(controls))
        self.assertEqual(len(set(terms)), len(terms), "two Totals are told apart by group")
        self.assertIn("Corruption (%): Total", terms)
        self.assertIn("Number of Cities: Total", terms)
        for control in controls:
            with self.subTest(control.get_attribute("id")):
                title = control.get_attribute("title")
                self.assertIn(title, texts)
                self.assertIn(control.accessible_name, terms[texts.index(title)])
                # The label over a box says the same when the mouse rests on it.
                labels = self.driver.execute_script(
                    "return Array.from(arguments[0].labels || []).map(l => l.title)", control)
                self.assertEqual(set(labels) - {title}, set())
        if SHOTS:
            self.help_button().click()
            page.screenshot(SHOTS / "varnelle-page-help.png")

    def test_a_copy_named_with_a_byte_that_is_not_utf8_prompts_and_goes_on(self):
        """The page copied under a name with a byte that is not UTF-8 (caf%E9.html, as a
        Latin-1 system writes it) titles its prompts with the program's own name, and what is
        typed after a prompt is read."""
        folder = self.enterContext(tempfile.TemporaryDirectory())
        copy = pathlib.Path(os.fsdecode(os.path.join(os.fsencode(folder), b"caf\xe9.html")))
        shutil.copyfile(PAGE, copy)
        page = browser.Page(self.driver, copy)
        self.assertTrue(self.driver.current_url.endswith("/caf%E9.html"), self.driver.current_url)
        page.type_into("IDC_DIST_NWSE", Keys.BACKSPACE)
        page.click("IDC_CALCULATE")
        [box] = page.open_dialogs()
        self.assertEqual(box.accessible_name, "varnelle")
        self.assertIn("Please enter an integer.", box.text)
        page.keys(Keys.ENTER)
        self.assertEqual(page.open_dialogs(), [])
        self.calculate_record(page)

    def test_help_opens_from_the_caption_without_taking_the_focus(self):
        page = self.open()
        panel = self.driver.find_element(By.ID, self.help_button().get_attribute("aria-controls"))
        width = self.driver.find_element(By.CSS_SELECTOR, WINDOW).rect["width"]
        self.assertFalse(panel.is_displayed())
        page.type_into("IDC_CLOSER_CITIES", "7")
        self.help_button().click()
        self.assertTrue(panel.is_displayed())
        self.assertEqual(self.help_button().get_attribute("aria-expanded"), "true")
        self.assertEqual(page.focused_id(), "IDC_CLOSER_CITIES")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, WINDOW).rect["width"], width)
        # Enter still calculates where the player was typing.
        page.keys(Keys.ENTER)
        self.assertEqual(page.value("IDC_RESULT_CITIES"), "26")
        self.help_button().click()
        self.assertFalse(panel.is_displayed())
        self.assertEqual(self.help_button().get_attribute("aria-expanded"), "false")

    def test_keyboard_reaches_help_before_the_window(self):
        page = self.open()
        # From a click on the desk beside the window, Tab meets the help button before the
        # window's first Tab stop, as it does coming in from the browser's own bar.
        click = ActionBuilder(self.driver)
        bottom = self.driver.execute_script("return innerHeight") - 5
        click.pointer_action.move_to_location(5, bottom).click()
        click.perform()
        self.assertEqual(page.focused_id(), "")
        for _ in range(10):  # whatever the page has above the window comes first
            page.keys(Keys.TAB)
            if self.driver.switch_to.active_element == self.help_button():
                break
            self.assertNotEqual(page.focused_id(), "IDC_GOV_CORRUPTION")
        self.assertEqual(self.driver.switch_to.active_element, self.help_button())
        page.keys(Keys.ENTER)
        self.assertEqual(self.help_button().get_attribute("aria-expanded"), "true")
        self.assertEqual(page.open_dialogs(), [])
        page.keys(Keys.TAB)
        self.assertEqual(page.focused_id(), "IDC_GOV_CORRUPTION")


if __name__ == "__main__":
    PAGE = browser.page_argument()
    SHOTS = PAGE.parent
    unittest.main()
