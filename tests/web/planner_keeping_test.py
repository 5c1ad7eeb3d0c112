"""How the planner's page keeps the empire being edited for a reload, in Chromium: a large
empire kept as well as a small one, a file's bytes kept as they were, each tab (and each
window) keeping its own work, a write the browser refuses said at once, and the empire an
earlier version of the page kept read into the new store."""

import csv
import json
import pathlib
import sys
import tempfile
import unittest

import browser
import planner_page_test as planner
from selenium.webdriver.common.by import By

csv.field_size_limit(sys.maxsize)  # the large empire's notes
SAMPLE = pathlib.Path(__file__).resolve().parents[2] / "planner_qt" / "sample-empire.csv"
# A city of Windows-1252 bytes, in its name and in a column the planner passes through.
COLOGNE = (planner.HEADER.encode() +
           b"Rome,40,44,capital,1,0,1,Problematic,100,100,16,85,0,\r\n"
           b"K\xf6ln,44,44,,0,0,1,Problematic,100,100,16,85,0,M\xfcnster \xa7 3\r\n"
           b"Ostia,36,41,,0,0,1,Problematic,100,100,16,85,0,\"by the\nsea\"\r\n")


def large_empire(nBytes):
    """The test's empire with a note of some nBytes / 4 bytes on each of its four cities."""
    note = "x" * (nBytes // 4)
    return planner.EMPIRE.replace(",port\n", ",port" + note + "\n").replace(
        "0,\n", "0," + note + "\n")


class KeepingTest(unittest.TestCase):
    def setUp(self):
        self.driver = self.enterContext(browser.chromium())
        self.files = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.driver.set_window_size(1600, 1000)
        self.page = planner.PlannerPage(self.driver, self.files)

    def open_bytes(self, name, data, answer=None):
        path = self.files / name
        path.write_bytes(data)
        self.page.el("open-file").send_keys(str(path))
        self.page.answer(answer)

    def saved_bytes(self):
        """Clicks Save and gives the bytes written, through a file picker as Chromium gives
        one where it may show it."""
        self.driver.execute_script("""
            window.written = null;
            window.showSaveFilePicker = function(options) {
              return Promise.resolve({name: options.suggestedName, createWritable: function() {
                var parts = [];
                return Promise.resolve({
                  write: function(b) { parts.push(Array.from(b)); return Promise.resolve(); },
                  close: function() { window.written = [].concat.apply([], parts); return Promise.resolve(); }});
              }});
            };""")
        self.page.click("save")
        return bytes(self.driver.execute_script("return window.written"))

    def reload(self):
        self.driver.refresh()
        self.page.settle()

    def new_window(self):
        """Another window of the same browser, the page opened in it as a player would."""
        self.driver.switch_to.new_window("window")
        self.driver.get(planner.PAGE.resolve().as_uri())
        self.page.settle()
        return self.driver.current_window_handle

    def to_window(self, handle):
        self.driver.switch_to.window(handle)
        self.page.settle()

    def test_a_large_empire_is_kept_and_never_an_older_one(self):
        page = self.page
        page.open_file("small.csv", planner.EMPIRE)
        page.type_into("Rome", "buildings", "2")
        page.open_file("large.csv", large_empire(6 << 20), answer=True)
        page.type_into("Antium", "buildings", "3")
        self.reload()
        self.assertEqual(page.status(), "The empire from your last visit")
        self.assertEqual(page.el("file-name").text, "large.csv *")
        self.assertEqual(page.value("Antium", "buildings"), "3")
        self.assertEqual(page.value("Rome", "buildings"), "1")
        rows = planner.calc_rows(page.save())
        self.assertEqual(len(rows["Antium"]["note"]), len("port") + (6 << 20) // 4)
        self.assertEqual(rows["Antium"]["buildings"], "3")

    def test_what_the_browser_refuses_to_keep_is_said_and_no_older_empire_comes_back(self):
        page = self.page
        main = self.driver.current_window_handle
        # What another window kept, closed since: no reload of this one shows it.
        self.new_window()
        page.open_file("other.csv", planner.YIELDS)
        self.driver.close()
        self.to_window(main)
        page.open_file("small.csv", planner.EMPIRE)
        page.type_into("Rome", "buildings", "2")
        # The browser's storage for the page full for anything larger than the small file.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            var put = IDBObjectStore.prototype.put;
            IDBObjectStore.prototype.put = function(value) {
              if (value.file && value.file.byteLength > 1 << 20)
                throw new DOMException('', 'QuotaExceededError');
              return put.apply(this, arguments);
            };"""})
        self.reload()
        self.assertEqual(page.value("Rome", "buildings"), "2")
        page.open_file("large.csv", large_empire(4 << 20), answer=True)
        self.assertEqual(page.status(), "This empire is not kept for a reload: the browser's "
                                        "storage for this page is full")
        self.assertEqual(page.el("status").get_attribute("role"), "alert")
        page.type_into("Antium", "buildings", "3")  # the page goes on as before
        self.assertEqual(page.value("Antium", "buildings"), "3")
        self.reload()
        self.assertNotIn("last visit", page.status())
        self.assertEqual(len(page.rows()), 1)  # a new empire, neither small.csv nor other.csv
        # A new window still offers other.csv's.
        self.new_window()
        self.assertEqual(page.el("file-name").text, "other.csv")
        self.driver.close()
        self.to_window(main)
        # A browser that gives the page no storage at all: the same, at the first empire.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(window, 'indexedDB', {value: undefined})"})
        self.reload()
        page.open_file("small.csv", planner.EMPIRE)
        self.assertEqual(page.status(), "This empire is not kept for a reload: the browser "
                                        "gives this page no storage")
        self.assertEqual(len(page.rows()), 4)

    def test_the_kept_empire_is_the_files_bytes_and_everything_on_screen(self):
        page = self.page
        self.open_bytes("koeln.csv", COLOGNE)
        # Saved before a reload and after it: the same bytes.
        before = self.saved_bytes()
        self.assertNotIn(b"\xef\xbf\xbd", before)
        self.reload()
        self.assertEqual(page.el("file-name").text, "koeln.csv")
        self.assertFalse(page.leaving_asks())
        self.assertEqual(self.saved_bytes(), before)
        # Every kind of edit, not saved: a reload shows the same table, name and mark.
        page.type_into("Rome", "name", "Roma")
        page.type_into("Ostia", "buildings", "2")
        page.click("add")
        page.row("Roma").find_element(By.CSS_SELECTOR, "button.delete").click()
        page.settle()
        page.keys_chord(planner.Keys.CONTROL, "z")  # Roma back, on its line
        page.row("Ostia").find_element(By.CSS_SELECTOR, "button.delete").click()
        page.settle()
        page.el("setting-multip").click()
        page.keys_chord(planner.Keys.CONTROL, "a")
        page.keys("70", planner.Keys.ENTER)
        shown = page.table_state()
        self.reload()
        self.assertEqual(page.table_state(), shown)
        self.assertEqual(page.el("setting-multip").get_property("value"), "70")
        self.assertEqual(page.el("file-name").text, "koeln.csv *")
        self.assertTrue(page.leaving_asks())
        saved = self.saved_bytes()
        self.assertNotIn(b"\xef\xbf\xbd", saved)
        # The city of bytes: its name and its note as the file had them.
        # (Saved with the line end of the file's header.)
        cells, cells_before = saved.splitlines()[2].split(b","), before.splitlines()[2].split(b",")
        self.assertEqual((cells[0], cells[-1]), (cells_before[0], cells_before[-1]))

    def test_undo_and_redo_are_kept_across_a_reload(self):
        # Each kind of edit, one of them undone: after a reload Undo and Redo offer the same
        # edits in the same words, and take the empire back, step by step, to each state it
        # had (the lines of the rows too), and on to the file as opened, no longer changed.
        page = self.page
        page.open_file("rome.csv", planner.EMPIRE)

        def seen():
            return (page.table_state(), page.el("setting-multip").get_property("value"),
                    page.el("undo").get_attribute("title"), page.el("redo").get_attribute("title"),
                    page.el("file-name").text)
        states = [seen()]
        page.type_into("Antium", "buildings", "3")
        states.append(seen())
        page.type_into("Rome", "name", "Roma")
        states.append(seen())
        page.click("add")
        page.keys(planner.Keys.ENTER)
        states.append(seen())
        page.row("Ostia").find_element(By.CSS_SELECTOR, "button.delete").click()
        page.settle()
        states.append(seen())
        page.el("setting-multip").click()
        page.keys_chord(planner.Keys.CONTROL, "a")
        page.keys("70", planner.Keys.ENTER)
        states.append(seen())
        page.click("undo")
        self.assertEqual(page.el("redo").get_attribute("title"), "Redo Change % Multip")
        shown = seen()
        self.reload()
        self.assertEqual(seen(), shown)
        for state in reversed(states[:-2]):
            page.click("undo")
            self.assertEqual(seen()[:2], state[:2])
        self.assertEqual(page.el("file-name").text, "rome.csv")
        self.assertFalse(page.leaving_asks())
        self.reload()
        for state in states[1:]:
            page.click("redo")
            self.assertEqual(seen()[:2], state[:2])
        self.assertEqual(page.el("undo").get_attribute("title"), states[-1][2])

    def test_a_state_kept_before_the_history_was_kept_still_opens(self):
        # The layout of the state before it held the history: the same, without the cities
        # an Undo would put back and the history after the cities.
        page = self.page
        page.open_file("rome.csv", planner.EMPIRE)
        state = bytes(self.driver.execute_script(
            "return Array.from(VarnelleEmpire.core.keptState())"))
        mark = b"varnelle-empire-state 2\n"
        # No city taken out; a history of no edits, clean where it stands.
        after_cities = bytes(8) + bytes(8) + bytes(8) + (1).to_bytes(8, "little")
        self.assertTrue(state.startswith(mark) and state.endswith(after_cities))
        earlier = b"varnelle-empire-state 1\n" + state[len(mark):-len(after_cities)]
        self.driver.execute_async_script("""
            var state = arguments[0], done = arguments[1], P = VarnelleEmpire;
            P.transact('readwrite', function(states) {
              states.put({tab: P.tab, time: Date.now(), unsaved: true,
                          state: new Uint8Array(state).buffer});
            }).then(function() { done(); });""", list(earlier))
        shown = page.table_state()
        self.reload()
        self.assertEqual(page.table_state(), shown)
        self.assertEqual(page.el("file-name").text, "rome.csv")
        self.assertTrue(page.el("undo").get_property("disabled"))

    def test_each_window_keeps_its_own_work(self):
        page = self.page
        first = self.driver.current_window_handle
        page.open_file("rome.csv", planner.EMPIRE)
        page.type_into("Antium", "buildings", "3")
        # A second window does not take the first one's empire, which it still edits.
        second = self.new_window()
        self.assertEqual(len(page.rows()), 1)
        page.open_file("yields.csv", planner.YIELDS)
        self.to_window(first)
        self.reload()
        self.assertEqual(page.el("file-name").text, "rome.csv *")
        self.assertEqual(page.value("Antium", "buildings"), "3")
        self.to_window(second)
        self.reload()
        self.assertEqual(page.el("file-name").text, "yields.csv")
        # A window opened from the first starts with a copy of its session, and so of its
        # tab's name: it takes a name of its own, and nothing of the first's.
        self.to_window(first)
        before = set(self.driver.window_handles)
        self.driver.execute_script("window.open(location.href)")
        copy = (set(self.driver.window_handles) - before).pop()
        self.to_window(copy)
        self.assertEqual(len(page.rows()), 1)
        page.click("sample")
        self.to_window(first)
        self.reload()
        self.assertEqual(page.value("Antium", "buildings"), "3")
        # The first window closed with its work unsaved: a window opened next offers it,
        # marked as changed, and that window's work goes on from it.
        self.driver.close()
        self.driver.switch_to.window(second)
        self.new_window()
        self.assertEqual(page.status(), "The empire from your last visit")
        self.assertEqual(page.el("file-name").text, "rome.csv *")
        self.assertEqual(page.value("Antium", "buildings"), "3")
        self.assertTrue(page.leaving_asks())
        page.type_into("Ostia", "buildings", "2")
        self.reload()
        self.assertEqual((page.value("Antium", "buildings"), page.value("Ostia", "buildings")),
                         ("3", "2"))

    def test_what_closed_tabs_kept_is_bounded_and_keeps_unsaved_work(self):
        page = self.page
        main = self.driver.current_window_handle
        # Each window opens on what the last one kept, b.csv's with its changes not saved.
        for name, edited, asks in [("a.csv", False, None), ("b.csv", True, None),
                                   ("c.csv", False, True)]:
            self.new_window()
            page.open_file(name, planner.EMPIRE, answer=asks)
            if edited:
                page.type_into("Antium", "buildings", "3")
            self.driver.close()
            self.to_window(main)
        kept = lambda: self.driver.execute_async_script("""
            var done = arguments[0];
            VarnelleEmpire.transact('readonly', function(states, files, out) {
              states.count().onsuccess = function(e) { out.states = e.target.result; };
              files.count().onsuccess = function(e) { out.files = e.target.result; };
            }).then(function(out) { done([out.states, out.files]); });""")
        # A new window offers the newest; what a.csv's window kept goes, b.csv's changes stay.
        self.new_window()
        self.assertEqual(page.el("file-name").text, "c.csv")
        self.assertEqual(kept(), [2, 2])
        # Its work going on from c.csv, c.csv's record goes: the work is in this one's.
        page.type_into("Ostia", "buildings", "2")
        self.assertEqual(kept(), [2, 2])
        self.driver.close()
        self.to_window(main)
        self.new_window()
        self.assertEqual(page.el("file-name").text, "c.csv *")
        self.assertEqual(page.value("Ostia", "buildings"), "2")
        # Opening another file over it leaves it kept (and offered) where it was.
        page.open_file("b.csv", planner.YIELDS, answer=True)
        self.assertEqual(kept(), [3, 3])
        self.new_window()
        self.assertEqual((page.el("file-name").text, page.value("Ostia", "buildings")),
                         ("c.csv *", "2"))

    def test_whatever_the_browser_kept_the_page_starts(self):
        # Another version of the page, or a hand in the browser's storage, may have left
        # anything in this tab's record: the page starts on a new empire where it cannot
        # read it.
        page = self.page
        page.open_file("rome.csv", planner.EMPIRE)
        page.type_into("Antium", "buildings", "3")
        state, file = (bytes(part) for part in self.driver.execute_async_script("""
            var done = arguments[0], P = VarnelleEmpire;
            P.transact('readonly', function(states, files, out) {
              P.fetch(states, P.tab, out, 'state');
              P.fetch(files, P.tab, out, 'file');
            }).then(function(out) {
              done([Array.from(new Uint8Array(out.state.state)),
                    Array.from(new Uint8Array(out.file.file))]);
            });"""))
        other = "\n".join(planner.EMPIRE.split("\n")[:3]) + "\n"  # Rome alone
        kept = [
            ("as kept", list(state), list(file), True),
            ("a text", "state", list(file), False),
            ("cut short", list(state[:-1]), list(file), False),
            ("a byte more", list(state + b"\0"), list(file), False),
            ("another mark", list(b"X" + state[1:]), list(file), False),
            ("any bytes", list(bytes(range(256)) * 4), list(file), False),
            ("rows of another file", list(state), list(other.encode()), False),
            ("no file", list(state), None, False),
        ]
        for case, spoilt, spoilt_file, read in kept:
            with self.subTest(kept=case):
                self.driver.execute_async_script("""
                    var state = arguments[0], file = arguments[1], done = arguments[2];
                    var P = VarnelleEmpire;
                    P.transact('readwrite', function(states, files) {
                      states.put({tab: P.tab, time: Date.now(), unsaved: true,
                                  state: Array.isArray(state) ? new Uint8Array(state).buffer : state});
                      if (file) files.put({tab: P.tab, file: new Uint8Array(file).buffer});
                      else files.delete(P.tab);
                    }).then(function() { done(); });""", spoilt, spoilt_file)
                self.reload()
                if read:
                    self.assertEqual(page.value("Antium", "buildings"), "3")
                else:
                    self.assertEqual(len(page.rows()), 1)
                    self.assertNotIn("last visit", page.status())

    def test_the_empire_an_earlier_version_kept_is_read_once(self):
        # An earlier version of the page kept its one empire in localStorage, as JSON; the
        # page reads it into its own store, and starts with what it can read of it (another
        # version of the page, or a hand, may have left anything there).
        page = self.page
        sample = SAMPLE.read_text()
        cities = sample.count("\n") - 1
        kept = [
            ("not JSON", None), ("null", None), ("42", None), ('"text"', None), ("[]", None),
            (json.dumps({"file": 5, "fileName": "a.csv", "lines": [], "unsaved": False}), None),
            (json.dumps({"file": "a,b\n1,2\n", "fileName": "a.csv", "lines": []}), None),
            (json.dumps({"file": sample, "fileName": "kept.csv", "unsaved": "yes",
                         "lines": ["2", None, -3, 1e300, 2.5, {}, 4]}), "kept.csv *"),
        ]
        for text, name in kept:
            with self.subTest(kept=text[:40]):
                self.driver.execute_async_script("""
                  var done = arguments[1];
                  sessionStorage.clear();
                  localStorage.setItem('varnelle-empire', arguments[0]);
                  var request = indexedDB.deleteDatabase('varnelle-empire');
                  request.onsuccess = request.onerror = function() { done(); };""", text)
                self.reload()
                self.assertIsNone(self.driver.execute_script(
                    "return localStorage.getItem('varnelle-empire')"))
                if name is None:
                    self.assertEqual(len(page.rows()), 1)  # a new empire
                    continue
                self.assertEqual(len(page.rows()), cities)
                self.assertEqual(page.el("file-name").text, name)
                self.reload()
                self.assertEqual(len(page.rows()), cities)
                self.assertEqual(page.el("file-name").text, name)


if __name__ == "__main__":
    planner.PAGE = browser.page_argument()
    planner.CALC = sys.argv.pop(1)
    unittest.main()
