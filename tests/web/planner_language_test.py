"""The planner's page in each language it speaks: the browser's language is the page's until
the player chooses another in the page's list, which is remembered, for the calculator's page
too; the empire stays through the change; no English word is left where the language has its
own, and at 1280x720 every word is whole in its box. Leaves a screenshot in each language
where VARNELLE_WEB_SCREENSHOTS is set."""

import pathlib
import re
import tempfile
import unittest

import browser
from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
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


# Every text the page shows (text, tips, labels for screen readers, placeholders, the title),
# but the script itself and the words for a browser with no script, which cannot know the
# player's language.
SHOWN_TEXTS = """
var out = [document.title];
var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
while (walk.nextNode()) {
  var node = walk.currentNode;
  if (!node.parentElement.closest('script, style, noscript')) out.push(node.textContent);
}
document.querySelectorAll('[title], [aria-label], [placeholder], [alt]').forEach(function(el) {
  ['title', 'aria-label', 'placeholder', 'alt'].forEach(function(name) {
    if (el.hasAttribute(name)) out.push(el.getAttribute(name));
  });
});
return out.map(function(text) { return text.replace(/\\s+/g, ' ').trim(); })
          .filter(function(text) { return text; });
"""

# What is not whole at the page's size, one line each: a label, button, heading or list whose
# words run out of its own box, or out of the box of the panel that holds it as far as that
# shows (the cities' table alone is made to scroll sideways under its headings), or a list
# narrower than its longest choice.
NOT_WHOLE = browser.LIST_NEEDS + """
var faults = [];
document.querySelectorAll('label, button, a, h1, h2, h3, legend, th, select').forEach(function(el) {
  var r = el.getBoundingClientRect();
  if (r.width === 0 || r.height === 0 || el.closest('noscript, .visually-hidden')) return;
  var what = el.tagName + ' "' + (el.textContent || el.id).replace(/\\s+/g, ' ').trim().slice(0, 50) + '"';
  if (el.tagName === 'SELECT') {
    var need = listNeeds(el);
    if (need > r.width + 0.5) faults.push(what + ' needs ' + need + ' pixels, has ' + r.width);
    return;
  }
  if (!el.textContent.trim()) return;
  if (el.clientWidth > 0 && el.scrollWidth > el.clientWidth + 1)
    faults.push(what + ' needs ' + el.scrollWidth + ' pixels, has ' + el.clientWidth);
  var range = document.createRange();
  range.selectNodeContents(el);
  var text = range.getBoundingClientRect();
  if (text.right > r.right + 1 || text.left < r.left - 1)
    faults.push(what + ' runs out of its box');
  for (var a = el.parentElement; a; a = a.parentElement) {
    if (getComputedStyle(a).overflowX === 'visible') continue;
    if (a.matches('#cities-panel .scroll')) break;
    var left = a.getBoundingClientRect().left + a.clientLeft;
    if (text.right > left + a.clientWidth + 1 || text.left < left - 1)
      faults.push(what + ' runs out of ' + (a.id || a.className));
    break;
  }
});
if (document.documentElement.scrollWidth > innerWidth)
  faults.push('the page is ' + document.documentElement.scrollWidth + ' pixels wide');
return faults;
"""

# A catalogue's entries: (English, translation) for each text and each plural form.
def catalogue(code):
    text = (pathlib.Path(__file__).resolve().parents[2] / "po" / (code + ".po")).read_text()
    pairs = []
    for entry in text.split("\n\n"):
        fields = {}
        for keyword, rest in re.findall(r'^(msg\w+(?:\[\d\])?) ((?:".*"\n?)+)', entry, re.M):
            fields[keyword] = "".join(re.findall(r'"(.*)"', rest)).replace('\\"', '"')
        # A language's own name is written in that language in every catalogue.
        if fields.get("msgid") and fields.get("msgctxt") != "language name":
            pairs.append((fields["msgid"], fields.get("msgstr", fields.get("msgstr[0]"))))
            if "msgid_plural" in fields:
                pairs.append((fields["msgid_plural"], fields.get("msgstr[1]")))
    return pairs


def english_patterns(code):
    """What each English text the language translates otherwise looks like as shown, its places
    (%1 to %9) filled with anything; texts with no word of three letters of their own (a
    "%1 (%2)") are left out, as anything matches them."""
    pairs = catalogue(code)
    # A text that the language writes as English does somewhere ("Minimal") is its own too.
    own = {translation for _, translation in pairs}
    patterns = []
    for english, translation in pairs:
        english = english.replace("\\n", " ")
        if english in own or not re.search(r"[A-Za-z]{3}", re.sub(r"%[1-9]", "", english)):
            continue
        english = re.sub(r"\s+", " ", english.replace("&", "")).strip()
        pattern = "".join(".+" if re.fullmatch(r"%[1-9]", part) else re.escape(part)
                          for part in re.split(r"(%[1-9])", english))
        patterns.append((english, re.compile(pattern)))
    return patterns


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

    def shown_texts(self, driver):
        return driver.execute_script(SHOWN_TEXTS)

    def test_no_english_is_left_where_the_language_has_its_own_words(self):
        with tempfile.TemporaryDirectory() as folder:
            bad = pathlib.Path(folder) / "bad.csv"
            bad.write_text("name,pos_nwse,pos_nesw,seat\nRome,40,44,capital\nAntium,x,44,\n")
            for code in ["de", "fr"]:
                with self.subTest(code), browser.chromium(["--accept-lang=" + code]) as driver:
                    patterns = english_patterns(code)
                    self.open(driver)
                    seen = []
                    # The empire opened, every panel with its rows, the help, a refusal of an
                    # opened file and one of a typed value, and the question before leaving
                    # unsaved changes.
                    driver.find_element(By.ID, "sample").click()
                    self.settle(driver)
                    seen += self.shown_texts(driver)
                    driver.find_element(By.ID, "help").click()
                    self.settle(driver)
                    seen += self.shown_texts(driver)
                    driver.find_element(By.ID, "help-close").click()
                    driver.find_element(By.ID, "open-file").send_keys(str(bad))
                    self.settle(driver)
                    seen.append(driver.find_element(By.ID, "status").text)
                    driver.find_element(By.ID, "setting-optimal").click()
                    ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(
                        Keys.CONTROL).send_keys("0" + Keys.ENTER).perform()
                    self.settle(driver)
                    seen.append(driver.find_element(By.ID, "status").text)
                    driver.find_element(By.ID, "setting-optimal").click()
                    ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(
                        Keys.CONTROL).send_keys("20" + Keys.ENTER).perform()
                    self.settle(driver)
                    driver.find_element(By.ID, "new").click()
                    alert = WebDriverWait(driver, 30).until(lambda d: d.switch_to.alert)
                    seen.append(alert.text)
                    alert.dismiss()
                    self.assertGreater(len(seen), 300)
                    english = sorted({"%s (the English \"%s\")" % (text, words)
                                      for text in seen for words, pattern in patterns
                                      if pattern.fullmatch(text)})
                    self.assertEqual(english, [])

    def test_every_word_is_whole_at_1280x720(self):
        with browser.chromium(["--window-size=1280,720"]) as driver:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
            self.open(driver)
            driver.find_element(By.ID, "sample").click()
            self.settle(driver)
            codes = [o.get_property("value")
                     for o in Select(driver.find_element(By.ID, "language")).options]
            self.assertEqual(codes, ["en", "de", "fr"])
            for code in codes:
                with self.subTest(code):
                    if code != "en":
                        self.choose(driver, code)
                    self.assertEqual(driver.execute_script(NOT_WHOLE), [])
                    browser.save_screenshot(driver, "planner-1280x720-%s.png" % code)
                    driver.find_element(By.ID, "help").click()
                    self.settle(driver)
                    self.assertEqual(driver.execute_script(NOT_WHOLE), [])
                    driver.find_element(By.ID, "help-close").click()
                    self.settle(driver)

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
