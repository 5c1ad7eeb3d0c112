"""The page in each language it speaks: the browser's language is the page's until the player
chooses another on the page, which is remembered; every caption is whole in its control, in
both windows; the prompts and lists are in the player's words. Leaves a screenshot of the
window in each language where VARNELLE_WEB_SCREENSHOTS is set."""

import unittest

import browser
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGE = None  # from the command line

# Every control of a window, with what its caption needs and what it has, in page pixels.
MEASURE = browser.LIST_NEEDS + """
var root = document.getElementById(arguments[0]);
return Array.from(root.querySelector('.client').children).map(function(el) {
  var r = el.getBoundingClientRect(), need = 0, what = el.textContent;
  if (el.classList.contains('group')) {
    var legend = el.querySelector('.legend');
    // The title starts a little in from the frame; its end must stay inside the frame.
    need = legend.getBoundingClientRect().right - r.left + 1;
    what = legend.textContent;
  } else if (el.tagName === 'BUTTON') {
    // A button wraps a caption too long for it: its text on one line, with its padding.
    var style = getComputedStyle(el), canvas = document.createElement('canvas').getContext('2d');
    canvas.font = style.font;
    need = canvas.measureText(el.textContent).width + parseFloat(style.paddingLeft) +
        parseFloat(style.paddingRight) + parseFloat(style.borderLeftWidth) +
        parseFloat(style.borderRightWidth);
  } else if (el.tagName === 'SELECT') {
    what = el.id;
    need = listNeeds(el);
  }
  var client = root.querySelector('.client').getBoundingClientRect();
  return {what: what, need: need, left: r.left - client.left, top: r.top - client.top,
          right: r.right - client.left, bottom: r.bottom - client.top, width: r.width,
          inside: r.right <= client.right + 0.5 && r.bottom <= client.bottom + 0.5};
});
"""


def overlaps(a, b):
    return a["left"] < b["right"] and b["left"] < a["right"] and \
        a["top"] < b["bottom"] and b["top"] < a["bottom"]


class PageLanguageTest(unittest.TestCase):

    def open(self, driver):
        page = browser.Page(driver, PAGE)
        return page

    def choose(self, page, code):
        """Chooses a language in the page's list, and waits for the page to open again in it."""
        page.driver.execute_script("window.varnelleBefore = true")
        Select(page.el("language")).select_by_value(code)
        WebDriverWait(page.driver, 30).until(lambda d: d.execute_script(
            "return !window.varnelleBefore && typeof VarnellePage == 'object' && VarnellePage.idle"))
        self.assertEqual(page.driver.execute_script("return document.documentElement.lang"), code)

    def faults(self, page, window, english):
        controls = page.driver.execute_script(MEASURE, window)
        found = []
        for i, c in enumerate(controls):
            if c["need"] > c["width"] + 0.5:
                found.append('"%s" needs %.1f pixels, has %.1f' % (c["what"], c["need"], c["width"]))
            if not c["inside"]:
                found.append('"%s" reaches out of the window' % c["what"])
            for j in range(i if english else 0):
                if overlaps(c, controls[j]) and not overlaps(english[i], english[j]):
                    found.append('"%s" runs into "%s"' % (c["what"], controls[j]["what"]))
        return controls, found

    def open_defaults(self, page):
        page.click("IDC_SET_DEFAULTS")
        self.assertEqual(len(page.open_dialogs()), 1)

    def test_the_browsers_language_until_the_player_chooses_and_remembers(self):
        with browser.chromium(["--accept-lang=de"]) as driver:
            page = self.open(driver)
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), "de")
            self.assertEqual(page.el("IDC_CALCULATE").text, "Berechnen")
            self.assertEqual(driver.title, "Varnelle")
            levels = [o.text for o in Select(page.el("IDC_GOV_CORRUPTION")).options]
            self.assertEqual(levels, ["Grassierend", "Problematisch", "Lästig", "Minimal",
                                      "Kommunal", "Katastrophal"])
            # What was typed stays through the change of language, read or not.
            page.type_into("IDC_DIST_NWSE", "4")
            page.type_into("IDC_DIST_NESW", "2")
            page.keys(Keys.ENTER)
            page.type_into("IDC_CLOSER_CITIES", "10")
            page.click("IDC_CONNECTED")
            results = [page.value(r) for r in ("IDC_RESULT_TOTAL", "IDC_RESULT_DISTANCE")]
            self.choose(page, "fr")
            self.assertEqual(page.el("IDC_CALCULATE").text, "Calculer")
            self.assertEqual([page.value("IDC_DIST_NWSE"), page.value("IDC_DIST_NESW"),
                              page.value("IDC_CLOSER_CITIES")], ["4", "2", "10"])
            self.assertTrue(page.el("IDC_CONNECTED").is_selected())
            self.assertEqual([page.value(r) for r in ("IDC_RESULT_TOTAL", "IDC_RESULT_DISTANCE")],
                             results)
            page.click("IDC_CALCULATE")
            self.assertNotEqual(page.value("IDC_RESULT_CITIES"), "0")
            # Opened again, the page keeps the player's choice over the browser's.
            driver.get("about:blank")
            page = self.open(driver)
            self.assertEqual(page.el("IDC_CALCULATE").text, "Calculer")
            self.assertEqual(page.el("language").get_property("value"), "fr")
            self.choose(page, "en")
            self.assertEqual(page.el("IDC_CALCULATE").text, "Calculate")

    def test_a_choice_holds_for_the_tab_where_the_browser_refuses_storage(self):
        # As a browser does for a player who blocks what sites keep: storage cannot be reached.
        refuse = """
          ['localStorage', 'sessionStorage'].forEach(function(name) {
            Object.defineProperty(window, name, {get: function() {
              throw new DOMException('The player blocks what sites keep.', 'SecurityError');
            }});
          });"""
        with browser.chromium(["--accept-lang=de"]) as driver:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": refuse})
            page = self.open(driver)
            page.type_into("IDC_CLOSER_CITIES", "10")
            page.click("IDC_CONNECTED")
            self.choose(page, "fr")
            self.assertEqual(page.el("IDC_CALCULATE").text, "Calculer")
            self.assertEqual(page.value("IDC_CLOSER_CITIES"), "10")
            self.assertTrue(page.el("IDC_CONNECTED").is_selected())
            # Reloaded, the tab stays in it; opened anew, the page has nothing to go by but
            # the browser.
            driver.refresh()
            page.settle()
            self.assertEqual(page.el("IDC_CALCULATE").text, "Calculer")
            driver.get("about:blank")
            page = self.open(driver)
            self.assertEqual(page.el("IDC_CALCULATE").text, "Berechnen")

    def test_a_prompt_and_set_defaults_in_the_players_words(self):
        cases = [("de", "Bitte geben Sie eine ganze Zahl zwischen 1 und 100 ein.", "Kaiser", "OK"),
                 ("fr", "Veuillez entrer un nombre entier entre 1 et 100.", "Empereur", "OK")]
        for code, prompt, emperor, ok in cases:
            with self.subTest(code), browser.chromium(["--accept-lang=" + code]) as driver:
                page = self.open(driver)
                page.type_into("IDC_MULTIP", "0")
                page.keys(Keys.ENTER)
                box = page.open_dialogs()[0]
                self.assertEqual(box.find_element(By.CSS_SELECTOR, ".text").text, prompt)
                self.assertEqual(box.find_element(By.CSS_SELECTOR, ".buttons .button").text, ok)
                page.keys(Keys.ENTER)
                self.assertEqual(page.focused_id(), "IDC_MULTIP")
                page.type_into("IDC_MULTIP", "85")
                self.open_defaults(page)
                Select(page.el("IDC_LEVEL")).select_by_visible_text(emperor)
                page.settle()
                page.click("IDOK")
                self.assertEqual(page.value("IDC_MULTIP"), "80")

    def test_every_caption_fits_its_control(self):
        with browser.chromium() as driver:
            page = self.open(driver)
            english_main, found = self.faults(page, "IDD_VARNELLE_DIALOG", [])
            self.assertEqual(found, [])
            self.open_defaults(page)
            english_defaults, found = self.faults(page, "IDD_DEFAULTS", [])
            self.assertEqual(found, [])
            page.keys(Keys.ESCAPE)
            codes = [o.get_property("value") for o in Select(page.el("language")).options]
            self.assertEqual(codes[:1], ["en"])
            for code in codes[1:]:
                with self.subTest(code):
                    self.choose(page, code)
                    _, found = self.faults(page, "IDD_VARNELLE_DIALOG", english_main)
                    self.assertEqual(found, [])
                    browser.save_screenshot(driver, "varnelle-page-%s.png" % code)
                    self.open_defaults(page)
                    _, found = self.faults(page, "IDD_DEFAULTS", english_defaults)
                    self.assertEqual(found, [])
                    browser.save_screenshot(driver, "varnelle-page-defaults-%s.png" % code)
                    page.keys(Keys.ESCAPE)


if __name__ == "__main__":
    PAGE = browser.page_argument()
    unittest.main()
