"""Headless Chromium driven through WebDriver, opening a page from disk as a player would."""

import contextlib
import csv
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--window-size=800,700",
]


# A script function for the fit tests: the width a list needs to show its longest choice
# whole, measured on a copy of it sized to its choices.
LIST_NEEDS = """
function listNeeds(list) {
  var probe = document.createElement('select');
  probe.className = list.className;
  Array.from(list.options).forEach(function(o) { probe.add(new Option(o.text)); });
  probe.style.width = 'auto';
  probe.style.position = 'absolute';
  list.parentNode.appendChild(probe);
  var need = probe.getBoundingClientRect().width;
  probe.remove();
  return need;
}
"""


def calc_rows(calc, text):
    """The rows varnelle-calc (at the path calc) works out for an empire file's text, by
    city name: what the page must show for the same empire."""
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
        f.write(text)
    out = subprocess.run([calc, "--empire", f.name], capture_output=True, text=True)
    pathlib.Path(f.name).unlink()
    if out.returncode != 0:
        raise AssertionError(out.stderr)
    return {row["name"]: row for row in csv.DictReader(io.StringIO(out.stdout))}


def page_argument():
    """The page a test script opens: its first argument, taken off before unittest reads
    the rest."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s PAGE.html [unittest options]" % sys.argv[0])
    page = pathlib.Path(sys.argv.pop(1))
    if not page.is_file():
        sys.exit("%s: no such page; build it with scripts/web.sh" % page)
    return page


@contextlib.contextmanager
def chromium(flags=()):
    """A fresh browser with a profile of its own, removed afterwards; flags are Chromium's
    own besides the usual ones (--force-device-scale-factor=2 for a high-density screen)."""
    profile = tempfile.mkdtemp(prefix="varnelle-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in FLAGS + list(flags) + ["--user-data-dir=" + profile]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def save_screenshot(driver, name):
    """The page as it stands, kept as NAME in VARNELLE_WEB_SCREENSHOTS where it is set."""
    folder = os.environ.get("VARNELLE_WEB_SCREENSHOTS")
    if folder:
        pathlib.Path(folder).mkdir(parents=True, exist_ok=True)
        driver.save_screenshot(str(pathlib.Path(folder) / name))


def wait_at_rest(driver, scroller):
    """Waits until what the element scrolls has come to rest: its position the same over two
    frames (a wheel may scroll smoothly, over several)."""
    driver.execute_async_script("""
      var scroller = arguments[0], done = arguments[1], last = null, still = 0;
      (function frame() {
        requestAnimationFrame(function() {
          still = scroller.scrollTop === last ? still + 1 : 0;
          last = scroller.scrollTop;
          if (still >= 2) done(); else frame();
        });
      })();""", scroller)


class BrowserTestCase(unittest.TestCase):
    """A test case whose tests share one browser, started before the first of them and
    closed after the last; a subclass that starts more calls this setUpClass first."""

    @classmethod
    def setUpClass(cls):
        cls.driver = cls.enterClassContext(chromium())


class Page:
    """One opened page. Every action waits until the program has handled what it caused:
    the page's handlers queue events and the program takes them in turn."""

    def __init__(self, driver, path):
        self.driver = driver
        driver.get(pathlib.Path(path).resolve().as_uri())
        self.settle()

    def settle(self):
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return typeof VarnellePage == 'object' && VarnellePage.idle"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement.id")

    def keys(self, *keys):
        """Keys to whatever has the focus, as a player types them."""
        actions = webdriver.ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()
        self.settle()

    def click(self, element_id):
        self.el(element_id).click()
        self.settle()

    def type_into(self, element_id, text):
        """Clicks into a box, selects all its text and types over it."""
        self.el(element_id).click()
        self.select_all()
        self.keys(text)

    def select_all(self):
        self.chord(Keys.CONTROL, "a")

    def chord(self, modifier, *keys):
        """Keys pressed while a modifier (Shift, Ctrl) is held down."""
        actions = webdriver.ActionChains(self.driver).key_down(modifier)
        for key in keys:
            actions.send_keys(key)
        actions.key_up(modifier).perform()
        self.settle()

    def paste(self):
        self.chord(Keys.CONTROL, "v")

    def value(self, element_id):
        return self.el(element_id).get_property("value")

    def open_dialogs(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "dialog[open]")

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))
