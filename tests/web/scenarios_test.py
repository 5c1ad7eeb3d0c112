"""The window scenarios of tests/scenarios/window_scenarios.json, played on the page in
headless Chromium with keys and clicks, each in a fresh run of the page; a scenario in a
language in a browser of that language. A screenshot of the page and of a prompt is left next
to the page's build (see SHOTS)."""

import json
import pathlib
import unittest

import browser
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

TABLE = pathlib.Path(__file__).resolve().parent.parent / "scenarios" / "window_scenarios.json"
KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Tab": Keys.TAB, "Down": Keys.DOWN,
        "Up": Keys.UP, "F1": Keys.F1}
PAGE = None  # from the command line
SHOTS = None  # where the screenshots go: the folder of the page
PAGE_SHOT = "varnelle-page.png"  # the page as the first scenario leaves it
PROMPT_SHOT = "varnelle-page-prompt.png"  # the first prompt of the run


class Player:
    """Plays one scenario's steps on an opened page."""

    def __init__(self, test, page, words):
        self.test = test
        self.page = page
        self.driver = page.driver
        self.words = words

    def play(self, steps, in_dialog=None):
        for number, step in enumerate(steps, 1):
            [(action, argument)] = step.items()
            with self.test.subTest(step=number, action=action):
                getattr(self, "do_" + action)(argument)

    def do_type(self, argument):
        box, text = argument
        self.page.el(box).click()
        self.page.select_all()
        self.page.keys(text if text else Keys.DELETE)

    def do_typed(self, text):
        self.page.keys(text)

    def do_click(self, element_id):
        self.page.click(element_id)

    def do_focus(self, element_id):
        self.driver.execute_script("document.getElementById(arguments[0]).focus()", element_id)
        self.test.assertEqual(self.page.focused_id(), element_id)

    def do_focused(self, element_id):
        self.test.assertEqual(self.page.focused_id(), element_id)

    def do_key(self, name):
        self.page.keys(KEYS[name])

    def do_choose(self, argument):
        list_id, item = argument
        self.do_focus(list_id)
        select = Select(self.page.el(list_id))
        names = [option.text for option in select.options]
        at = names.index(select.first_selected_option.text)
        step = Keys.DOWN if names.index(item) > at else Keys.UP
        for _ in range(abs(names.index(item) - at)):
            self.page.keys(step)
        self.test.assertEqual(select.first_selected_option.text, item)

    def do_prompt(self, text):
        boxes = self.page.open_dialogs()
        self.test.assertEqual(len(boxes), 1, "one prompt")
        [box] = boxes
        self.test.assertEqual(box.get_attribute("role"), "alertdialog")
        self.test.assertEqual(box.accessible_name, "varnelle")
        self.test.assertEqual(box.find_element(By.CSS_SELECTOR, ".text").text, text)
        self.test.assertEqual(box.find_element(By.CSS_SELECTOR, ".warning").accessible_name,
                              self.words["warning"])
        buttons = box.find_elements(By.CSS_SELECTOR, ".buttons button")
        self.test.assertEqual([b.text for b in buttons], [self.words["ok"]])
        self.test.assertEqual(self.driver.switch_to.active_element, buttons[0])
        if SHOTS and not (SHOTS / PROMPT_SHOT).exists():
            self.page.screenshot(SHOTS / PROMPT_SHOT)
        self.page.keys(Keys.ENTER)
        self.test.assertEqual(self.page.open_dialogs(), [], "the prompt closed")

    def do_no_prompt(self, _):
        self.test.assertEqual(self.page.open_dialogs(), [])

    def do_texts(self, texts):
        for box, text in texts.items():
            self.test.assertEqual(self.page.value(box), text, box)

    def do_selected(self, lists):
        for list_id, item in lists.items():
            self.test.assertEqual(Select(self.page.el(list_id)).first_selected_option.text, item, list_id)

    def do_items(self, lists):
        for list_id, items in lists.items():
            self.test.assertEqual([o.text for o in Select(self.page.el(list_id)).options], items,
                                  list_id)

    def do_checked(self, boxes):
        for box, checked in boxes.items():
            self.test.assertEqual(self.page.el(box).is_selected(), checked, box)

    def do_selection(self, text):
        self.test.assertEqual(self.driver.execute_script(
            "var e = document.activeElement;"
            "return e.value.substring(e.selectionStart, e.selectionEnd)"), text)

    def do_caret(self, position):
        self.test.assertEqual(self.driver.execute_script(
            "var e = document.activeElement; return [e.selectionStart, e.selectionEnd]"),
            [position, position])

    def do_defaults(self, steps):
        self.page.click("IDC_SET_DEFAULTS")
        dialogs = self.page.open_dialogs()
        self.test.assertEqual([d.get_attribute("id") for d in dialogs], ["IDD_DEFAULTS"])
        self.test.assertEqual(dialogs[0].accessible_name, self.words["defaults"])
        self.play(steps)
        self.test.assertEqual(self.page.open_dialogs(), [], "Set Defaults closed")


class ScenariosTest(browser.BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.drivers = {"en": cls.driver}

    @classmethod
    def driver_in(cls, language):
        """A browser whose language is the player's (navigator.languages), started once."""
        if language not in cls.drivers:
            cls.drivers[language] = cls.enterClassContext(
                browser.chromium(["--accept-lang=" + language]))
        return cls.drivers[language]

    def play(self, scenario):
        language = scenario.get("language", "en")
        page = browser.Page(self.driver_in(language), PAGE)
        Player(self, page, LANGUAGES[language]).play(scenario["steps"])
        if scenario is SCENARIOS[0] and SHOTS:
            page.screenshot(SHOTS / PAGE_SHOT)


TABLE_DATA = json.loads(TABLE.read_text(encoding="utf-8"))
SCENARIOS = TABLE_DATA["scenarios"]
LANGUAGES = TABLE_DATA["languages"]
for index, scenario in enumerate(SCENARIOS):
    if scenario.get("only", "web") != "web":
        continue
    name = "test_%02d_%s" % (index, "".join(c if c.isalnum() else "_" for c in scenario["name"]))
    setattr(ScenariosTest, name, lambda self, s=scenario: self.play(s))


if __name__ == "__main__":
    PAGE = browser.page_argument()
    SHOTS = PAGE.parent
    (SHOTS / PROMPT_SHOT).unlink(missing_ok=True)
    unittest.main()
