"""The planner's page in each language it speaks: the browser's language is the page's until
the player chooses another in the page's list, which is remembered, for the calculator's page
too; the empire stays through the change. Leaves a screenshot in each language where
VARNELLE_WEB_SCREENSHOTS is set."""

import pathlib
import unittest

import browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGE = None  # from the command line

# What the page shows in a language: the header's first button, the settings' title and first
# label, the start of the decision panels and the sums at the foot.
SHOWN = """
return [document.documentElement.lang, document.getElementById('new').textContent,
        document.querySelector('#settings legend').textContent,
        document.querySelector('#settings-fields label').textContent.trim(),
        document.getElementById('panels-panel').innerText.split('\\n')[0],
        document.getElementById('summary').textContent,
        document.querySelectorAll('#cities-body tr').length];
"""


class PlannerLanguageTest(unittest.TestCase):

    def settle(self, driver):
        WebDriverWait(driver, 30).until(lambda d: d.execute_script(
            "return !window.varnelleBefore && typeof VarnelleEmpire == 'object' && "
            "VarnelleEmpire.idle"))

    def open(self, driver):
        driver.get(pathlib.Path(PAGE).resolve().as_uri())
        self.settle(driver)

    def choose(self, driver, code):
        """Chooses a language in the page's list, and waits for the page to open again in it."""
        driver.execute_script("window.varnelleBefore = true")
        Select(driver.find_element(By.ID, "language")).select_by_value(code)
        self.settle(driver)
        browser.save_screenshot(driver, "planner-language-%s.png" % code)

    def shown(self, driver):
        return driver.execute_script(SHOWN)

    def test_the_browsers_language_until_the_player_chooses_and_remembers(self):
        with browser.chromium(["--accept-lang=de"]) as driver:
            self.open(driver)
            driver.find_element(By.ID, "sample").click()
            self.settle(driver)
            lang, new, settings, level, panels, summary, rows = self.shown(driver)
            self.assertEqual([lang, new, settings, level, panels],
                             ["de", "Neu", "Einstellungen", "Korruptionsstufe", "Vorgaben"])
            self.assertIn("Städte; Korruption:", summary)
            self.assertEqual([o.text for o in Select(driver.find_element(By.ID, "language")).options],
                             ["English", "Deutsch", "Français"])
            self.choose(driver, "fr")
            self.assertEqual(self.shown(driver)[:5],
                             ["fr", "Nouveau", "Réglages", "Niveau de corruption", "Préréglages"])
            self.assertNotEqual(self.shown(driver)[5], summary)
            # The empire stays through the change of language.
            self.assertEqual(self.shown(driver)[6], rows)
            # Opened again, the page keeps the player's choice over the browser's.
            driver.get("about:blank")
            self.open(driver)
            self.assertEqual(self.shown(driver)[:2], ["fr", "Nouveau"])
            self.assertEqual(driver.find_element(By.ID, "language").get_property("value"), "fr")
            self.choose(driver, "en")
            self.assertEqual(self.shown(driver)[:5],
                             ["en", "New", "Settings", "Corruption level", "Set Defaults"])
            self.assertIn(" cities; corruption:", self.shown(driver)[5].lower())

    def test_a_choice_on_the_calculators_page_holds_on_the_planners(self):
        # Both pages keep the choice under one name, in the same storage.
        with browser.chromium(["--accept-lang=en"]) as driver:
            self.open(driver)
            self.assertEqual(self.shown(driver)[:2], ["en", "New"])
            driver.execute_script("localStorage.setItem('varnelle-language', 'de')")
            self.open(driver)
            self.assertEqual(self.shown(driver)[:2], ["de", "Neu"])
            self.assertEqual(driver.find_element(By.ID, "language").get_property("value"), "de")


if __name__ == "__main__":
    PAGE = browser.page_argument()
    unittest.main()
