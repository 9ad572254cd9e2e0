# touch_test.py -- the page on a phone's screen, both ways up: the touch controls, and a day's work by touch alone
import json
import os
import unittest

from browser import Browser, encode_png
from page_test import DELIVER, FRAME, GATHER, LEVEL, SHOTS, SiteCase, shifted

ORIENTATIONS = {"portrait": (390, 844), "landscape": (844, 390)}
# The keys of page_test's scripts, as the controls that send them.
CONTROLS = {"Enter": "#touch-act", "KeyE": "#touch-act", "ArrowDown": "[data-code=ArrowDown]",
            "KeyS": "[data-code=ArrowDown]", "KeyW": "[data-code=ArrowUp]", "KeyD": "[data-code=ArrowRight]"}
NEW_GAME = [(60, "down", "Enter"), (60, "up", "Enter"), (110, "down", "ArrowDown"), (110, "up", "ArrowDown"),
            (120, "down", "Enter"), (120, "up", "Enter")]
BOXES = """JSON.stringify([document.getElementById("canvas"), ...document.querySelectorAll("#touch button")]
    .map(e => { const r = e.getBoundingClientRect();
                return [e.getAttribute("aria-label"), r.left, r.top, r.right, r.bottom]; }))"""
HELD = """(() => { window.heldKeys = new Set();
    Module.canvas.addEventListener("keydown", e => heldKeys.add(e.code));
    Module.canvas.addEventListener("keyup", e => heldKeys.delete(e.code)); })()"""


class TouchTest(SiteCase):
    def phone(self, orientation):
        width, height = ORIENTATIONS[orientation]
        browser = Browser(width, height)
        self.addCleanup(browser.close)
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return browser

    def touch(self, browser, points):
        """The fingers now on the screen, each (id, x, y); none lifts them all."""
        kind = "touchStart" if points else "touchEnd"
        browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4} for finger, x, y in points]})

    def centre(self, browser, selector):
        return browser.evaluate("(() => { const r = document.querySelector('%s').getBoundingClientRect();"
                                " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % selector)

    def shown(self, browser):
        return not browser.evaluate("document.getElementById('touch').hidden")

    def keep(self, browser, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            with open(os.path.join(SHOTS, name), "wb") as png:
                png.write(encode_png(*browser.screenshot()))

    def test_the_controls_show_on_a_tap_clear_of_the_picture_and_hide_on_a_key(self):
        for orientation, (width, height) in ORIENTATIONS.items():
            with self.subTest(orientation):
                browser = self.phone(orientation)
                browser.navigate(self.site.url + "?frametime=%s&fast=1&hold=0&start=main-menu" % FRAME)
                browser.wait_for("document.getElementById('prompt').style.display === 'block'", 60)
                self.assertEqual(browser.evaluate("document.getElementById('prompt').textContent"),
                                 "tap or press a key to start")
                self.assertEqual(browser.evaluate("document.getElementById('keys').textContent"),
                                 "Walk: the pad \u00b7 Gather and act: Act \u00b7 Pause: Back")
                self.assertFalse(self.shown(browser))
                self.touch(browser, [(0, width / 2, height / 2)])
                self.touch(browser, [])
                browser.wait_for("Module.hearthmoorFrame === 0", 60)
                self.assertTrue(self.shown(browser))
                browser.run_to_frame(100)
                self.keep(browser, "touch-%s.png" % orientation)
                picture, *buttons = json.loads(browser.evaluate(BOXES))
                self.assertEqual(len(buttons), 6)
                for label, left, top, right, bottom in buttons:
                    self.assertTrue(label, "every control has a name a screen reader says")
                    self.assertGreaterEqual(min(right - left, bottom - top), 48, label)
                    self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height, label)
                    clear = right <= picture[1] or left >= picture[3] or bottom <= picture[2] or top >= picture[4]
                    self.assertTrue(clear, "%s overlaps the picture" % label)
                # Two fingers at once: walking right while acting.
                browser.evaluate(HELD)
                walk, act = self.centre(browser, "[data-code=ArrowRight]"), self.centre(browser, "#touch-act")
                self.touch(browser, [(1, *walk)])
                self.touch(browser, [(1, *walk), (2, *act)])
                self.assertEqual(sorted(browser.evaluate("[...heldKeys]")), ["ArrowRight", "KeyE"])
                self.touch(browser, [])
                self.assertEqual(browser.evaluate("[...heldKeys]"), [])
                browser.key("KeyS", True)
                browser.key("KeyS", False)
                self.assertFalse(self.shown(browser), "a key hides them")
                self.touch(browser, [(0, width / 2, 10)])
                self.touch(browser, [])
                self.assertTrue(self.shown(browser), "a touch brings them back")

    def test_a_new_game_gathers_and_delivers_by_touch_alone(self):
        for orientation, (width, height) in ORIENTATIONS.items():
            with self.subTest(orientation):
                browser = self.phone(orientation)
                browser.navigate(self.site.url + "?autostart=1&frametime=%s&fast=1&seed=3&hold=0&start=main-menu"
                                 % FRAME)
                browser.wait_for("Module.hearthmoorFrame === 0", 60)
                self.touch(browser, [(0, width / 2, 5)])
                self.touch(browser, [])
                script = NEW_GAME + shifted(GATHER + DELIVER, LEVEL)
                for frame, action, code in sorted(script, key=lambda k: k[0]):
                    browser.run_to_frame(frame - 1)
                    self.touch(browser, [(1, *self.centre(browser, CONTROLS[code]))] if action == "down" else [])
                    if frame == LEVEL + 305:
                        carried = browser.game_state()["player"]["carried"][2]
                        home = browser.game_state()["home"][2]
                browser.run_to_frame(LEVEL + 320)
                state = browser.game_state()
                self.assertEqual(carried, 4, "four berries gathered with the timing bar")
                self.assertEqual(state["home"][2], home + 4, "the stockpile took them")
                self.keep(browser, "touch-delivered-%s.png" % orientation)


if __name__ == "__main__":
    unittest.main(verbosity=2)
