"""The page as a window system, apart from the program: a probe page shows the two
dialogs and writes down every event the page reports. What is checked here is what
every program on the page relies on: which key sends what, digits only, modality,
focus, names and ids."""

import unittest

import browser
from selenium.common.exceptions import ElementClickInterceptedException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None  # the probe page's path, from the command line


class PageWindowTest(browser.BrowserTestCase):
    def setUp(self):
        self.page = browser.Page(self.driver, PAGE)
        self.assertEqual(self.take_log(), ["ready"])

    def take_log(self):
        return self.driver.execute_script(
            "var log = window.probeLog || []; window.probeLog = []; return log;")

    def test_starts_on_the_first_tab_stop_with_title_and_icon(self):
        self.assertEqual(self.page.focused_id(), "IDC_GOV_CORRUPTION")
        self.assertEqual(self.driver.title, "Varnelle")
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return !VarnellePage.iconPending"))
        icons = self.driver.execute_script(
            "return [...document.querySelectorAll('link[rel=icon]')].map(l => [l.sizes.value, l.href])")
        self.assertEqual([size for size, _ in icons], ["16x16", "32x32"])
        for _, href in icons:
            self.assertTrue(href.startswith("data:image/png;base64,"), href)

    def test_keys_send_their_commands(self):
        # (where the focus is, key, what the program hears)
        cases = [
            ("IDC_CLOSER_CITIES", Keys.ENTER, ["main OnOK"]),
            ("IDC_GOV_CORRUPTION", Keys.ENTER, ["main OnOK"]),
            ("IDC_WLTK", Keys.ENTER, ["main OnOK"]),
            ("IDC_WLTK", Keys.RETURN, ["main OnOK"]),
            ("IDC_DIST_NWSE", Keys.ESCAPE, []),
            ("IDC_DIST_NWSE", Keys.F1, ["main OnHelp"]),
        ]
        for focus, key, heard in cases:
            with self.subTest(focus=focus, key=repr(key)):
                self.driver.execute_script("document.getElementById(arguments[0]).focus()", focus)
                self.page.keys(key)
                self.assertEqual(self.take_log(), heard)
                self.assertFalse(self.page.el("IDC_WLTK").is_selected())
                self.assertEqual(self.page.open_dialogs(), [])

    def test_enter_and_space_press_a_focused_button(self):
        for key in [Keys.SPACE, Keys.ENTER]:
            with self.subTest(key=repr(key)):
                self.page.el("IDC_CLOSER_CITIES").click()
                self.page.chord(Keys.SHIFT, Keys.TAB)
                self.assertEqual(self.page.focused_id(), "IDC_CALCULATE")
                self.page.keys(key)
                self.page.keys(Keys.ENTER)  # answers the prompt the probe shows
                self.assertEqual(self.take_log(), ["main OnCommand 1014 BN_CLICKED", "dismissed"])

    def test_tab_goes_round_the_template_order(self):
        order = ["IDC_DIST_NWSE", "IDC_DIST_NESW", "IDC_MAP_WIDTH", "IDC_MAP_HEIGHT",
                 "IDC_NUM_BLDGS", "IDC_OPTIMAL", "IDC_MULTIP", "IDC_CONNECTED",
                 "IDC_TOTAL_CITIES", "IDC_WLTK", "IDC_CALCULATE", "IDC_CLOSER_CITIES",
                 "IDC_SET_DEFAULTS", "IDC_COMMERCIAL", "IDC_FORBIDDEN_PALACE",
                 "IDC_GOV_CORRUPTION"]
        for expected in order:
            self.page.keys(Keys.TAB)
            self.assertEqual(self.page.focused_id(), expected)
        self.page.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.page.focused_id(), "IDC_FORBIDDEN_PALACE")
        self.assertEqual(self.take_log(), [])

    def test_a_click_beside_the_controls_keeps_the_focus(self):
        self.page.el("IDC_MULTIP").click()
        for where in [".legend", ".group", ".caption", ".client"]:
            with self.subTest(where=where):
                # Just inside the top left corner, clear of every control.
                part = self.driver.find_element(browser.By.CSS_SELECTOR, "#IDD_VARNELLE_DIALOG " + where)
                browser.webdriver.ActionChains(self.driver).move_to_element_with_offset(
                    part, 3 - part.size["width"] // 2, 3 - part.size["height"] // 2).click().perform()
                self.assertEqual(self.page.focused_id(), "IDC_MULTIP")
        self.page.keys(Keys.ENTER)
        self.assertEqual(self.take_log(), ["main OnOK"])

    def test_result_boxes_are_grey_and_cannot_take_the_focus(self):
        for result in ["IDC_RESULT_TOTAL", "IDC_RESULT_DISTANCE", "IDC_RESULT_CITIES"]:
            self.assertFalse(self.page.el(result).is_enabled())
            self.driver.execute_script("document.getElementById(arguments[0]).focus()", result)
            self.assertNotEqual(self.page.focused_id(), result)

    def test_only_the_players_edits_are_reported(self):
        self.page.type_into("IDC_MAP_WIDTH", "8")
        # The probe copies the width into the height; that fill sends nothing.
        self.assertEqual(self.take_log(), ["main OnCommand 1003 EN_CHANGE"])
        self.assertEqual(self.page.value("IDC_MAP_HEIGHT"), "8")

    def test_boxes_take_digits_only_typed_or_pasted(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions",
                                    {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.page.type_into("IDC_NUM_BLDGS", "a-1 2.x")
        self.assertEqual(self.page.value("IDC_NUM_BLDGS"), "12")
        for clip, expected in [("3b", "12"), ("-4", "12"), ("34", "1234")]:
            self.driver.execute_async_script(
                "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", clip)
            self.page.paste()
            self.assertEqual(self.page.value("IDC_NUM_BLDGS"), expected)

    def test_boxes_have_their_ids_and_labels_as_names(self):
        names = {
            "IDC_GOV_CORRUPTION": "Gov. Corruption", "IDC_DIST_NWSE": "NW-SE",
            "IDC_DIST_NESW": "NE-SW", "IDC_MAP_WIDTH": "Map width",
            "IDC_MAP_HEIGHT": "Map height", "IDC_NUM_BLDGS": "Num Bldgs",
            "IDC_OPTIMAL": "Optimal", "IDC_MULTIP": "% Multip", "IDC_CLOSER_CITIES": "Closer",
            "IDC_TOTAL_CITIES": "Total", "IDC_RESULT_TOTAL": "Total",
            "IDC_RESULT_DISTANCE": "Distance", "IDC_RESULT_CITIES": "Cities",
            "IDC_CONNECTED": "Connected to empire", "IDC_WLTK": "WLTK (shields only)",
            "IDC_COMMERCIAL": "Commercial Civ", "IDC_FORBIDDEN_PALACE": "Forbidden Palace",
            "IDC_CALCULATE": "Calculate", "IDC_SET_DEFAULTS": "Set Defaults",
        }
        for element_id, name in names.items():
            with self.subTest(element_id):
                self.assertEqual(self.page.el(element_id).accessible_name, name)
        # The two "Total" boxes are told apart by the group each sits in.
        describe = "return document.getElementById(document.getElementById(arguments[0])" \
                   ".getAttribute('aria-describedby')).textContent"
        self.assertEqual(self.driver.execute_script(describe, "IDC_TOTAL_CITIES"), "Number of Cities")
        self.assertEqual(self.driver.execute_script(describe, "IDC_RESULT_TOTAL"), "Corruption (%)")

    def test_message_box_is_modal_and_gives_the_focus_back(self):
        self.page.click("IDC_CALCULATE")
        [box] = self.page.open_dialogs()
        self.assertEqual(box.get_attribute("role"), "alertdialog")
        self.assertEqual(box.accessible_name, "page_probe")
        self.assertIn("Please enter an integer.", box.text)
        self.assertEqual(len(box.find_elements(browser.By.TAG_NAME, "button")), 2)  # OK, close box
        self.assertEqual(box.find_element(browser.By.CSS_SELECTOR, ".warning").accessible_name, "Warning")
        self.assertEqual(self.driver.switch_to.active_element.text, "OK")
        with self.assertRaises(ElementClickInterceptedException):
            self.page.el("IDC_SET_DEFAULTS").click()
        self.page.keys(Keys.TAB)  # stays on OK
        self.page.keys(Keys.ESCAPE)
        self.assertEqual(self.page.open_dialogs(), [])
        self.assertEqual(self.take_log(), ["main OnCommand 1014 BN_CLICKED", "dismissed"])
        self.assertEqual(self.page.focused_id(), "IDC_CLOSER_CITIES")
        self.assertEqual(self.driver.execute_script(
            "var e = document.activeElement; return e.value.substring(e.selectionStart, e.selectionEnd)"), "0")

    def test_set_defaults_opens_modally_and_ends_by_ok_or_cancel(self):
        # (how the player ends the dialog, what the probe hears, the dialog's result)
        for end, heard, result in [(Keys.ENTER, "defaults OnOK", 1),
                                    (Keys.ESCAPE, "defaults OnCancel", 2),
                                    ("IDCANCEL", "defaults OnCommand 2 BN_CLICKED", 2),
                                    ("IDOK", "defaults OnCommand 1 BN_CLICKED", 1),
                                    ("close box", "defaults OnCancel", 2)]:
            with self.subTest(end=repr(end)):
                self.page.click("IDC_SET_DEFAULTS")
                [dialog] = self.page.open_dialogs()
                self.assertEqual(dialog.get_attribute("id"), "IDD_DEFAULTS")
                self.assertEqual(dialog.accessible_name, "Set Defaults (1.17f)")
                self.assertEqual(self.page.focused_id(), "IDOK")
                self.page.keys(Keys.TAB, Keys.TAB, Keys.DOWN)
                self.assertEqual(self.page.focused_id(), "IDC_GOVERNMENT")
                if end in ("IDOK", "IDCANCEL"):
                    self.page.click(end)
                elif end == "close box":
                    dialog.find_element(browser.By.CSS_SELECTOR, ".close").click()
                    self.page.settle()
                else:
                    self.page.keys(end)
                self.assertEqual(self.page.open_dialogs(), [])
                self.assertEqual(self.take_log(), ["main OnCommand 1016 BN_CLICKED", heard,
                                                   "defaults ended %d government 1" % result])


if __name__ == "__main__":
    PAGE = browser.page_argument()
    unittest.main()
