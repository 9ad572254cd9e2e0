// touch_controls.js -- the game's keys on a touch screen: a walking pad, act and back, beside or under the picture
"use strict";
(function () {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("canvas");
  const CELL = 56;            // each target's side in CSS pixels, over the 48 a finger needs
  const ROOM = 3 * CELL + 24; // what the controls take beside (landscape) or under (portrait) the picture
  const DEAD = 12;            // pixels from the pad's centre that walk nowhere
  const KEYS = { ArrowUp: "ArrowUp", ArrowDown: "ArrowDown", ArrowLeft: "ArrowLeft", ArrowRight: "ArrowRight",
                 KeyE: "e", Escape: "Escape" };

  const layer = document.createElement("div");
  layer.id = "touch";
  layer.hidden = true;
  layer.innerHTML =
    '<div id="touch-pad" role="group" aria-label="Walk">' +
    '<button type="button" tabindex="-1" data-code="ArrowUp" aria-label="Walk up">&#9650;</button>' +
    '<button type="button" tabindex="-1" data-code="ArrowLeft" aria-label="Walk left">&#9664;</button>' +
    '<button type="button" tabindex="-1" data-code="ArrowRight" aria-label="Walk right">&#9654;</button>' +
    '<button type="button" tabindex="-1" data-code="ArrowDown" aria-label="Walk down">&#9660;</button></div>' +
    '<button id="touch-act" type="button" tabindex="-1" data-code="KeyE" aria-label="Act">Act</button>' +
    '<button id="touch-back" type="button" tabindex="-1" data-code="Escape" aria-label="Back or pause">Back</button>';
  const style = document.createElement("style");
  style.textContent =
    "#touch { position: absolute; inset: 0; pointer-events: none; }" +
    "#touch button { position: absolute; pointer-events: auto; touch-action: none; user-select: none;" +
    " -webkit-user-select: none; font: 16px sans-serif; color: #e8dcc0; background: rgba(40, 40, 40, 0.85);" +
    " border: 2px solid #777; border-radius: 12px; padding: 0; width: " + CELL + "px; height: " + CELL + "px; }" +
    "#touch-pad { position: absolute; width: " + 3 * CELL + "px; height: " + 3 * CELL + "px; }" +
    "#touch-pad button[data-code=ArrowUp] { left: " + CELL + "px; top: 0; }" +
    "#touch-pad button[data-code=ArrowLeft] { left: 0; top: " + CELL + "px; }" +
    "#touch-pad button[data-code=ArrowRight] { left: " + 2 * CELL + "px; top: " + CELL + "px; }" +
    "#touch-pad button[data-code=ArrowDown] { left: " + CELL + "px; top: " + 2 * CELL + "px; }" +
    "#touch #touch-act { width: " + 1.5 * CELL + "px; height: " + 1.5 * CELL + "px; border-radius: 50%; }";
  document.head.appendChild(style);
  stage.insertBefore(layer, document.getElementById("overlay"));
  const pad = document.getElementById("touch-pad");
  const act = document.getElementById("touch-act");
  const back = document.getElementById("touch-back");

  function place(element, x, y) {
    element.style.left = Math.round(x) + "px";
    element.style.top = Math.round(y) + "px";
  }

  // In landscape the picture keeps a bar on each side for the controls; in portrait it
  // sits at the top and they go under it.
  function layout() {
    if (layer.hidden)
      return;
    const width = stage.clientWidth, height = stage.clientHeight;
    const landscape = width >= height;
    const scale = landscape ? Math.min((width - 2 * ROOM) / canvas.width, height / canvas.height)
                            : Math.min(width / canvas.width, (height - ROOM) / canvas.height);
    const shown = [Math.round(canvas.width * scale), Math.round(canvas.height * scale)];
    const left = Math.floor((width - shown[0]) / 2), top = landscape ? Math.floor((height - shown[1]) / 2) : 0;
    Object.assign(canvas.style, { width: shown[0] + "px", height: shown[1] + "px", left: left + "px", top: top + "px" });
    const size = 3 * CELL, big = 1.5 * CELL;
    if (landscape) {
      place(pad, (left - size) / 2, (height - size) / 2);
      const right = left + shown[0] + (width - left - shown[0] - big) / 2;
      place(act, right, height / 2 - big - 8);
      place(back, right + (big - CELL) / 2, height / 2 + 8);
    } else {
      const below = top + shown[1], middle = below + (height - below) / 2;
      place(pad, 16, middle - size / 2);
      place(act, width - 16 - big, middle - big - 8);
      place(back, width - 16 - big + (big - CELL) / 2, middle + 8);
    }
  }

  // Each finger belongs to the control it landed on: a pad finger walks by where it is
  // from the pad's centre (two keys on a diagonal), a button finger holds its key.
  const fingers = new Map();  // touch identifier -> { control, x, y }
  const held = new Set();
  function padKeys(x, y) {
    const box = pad.getBoundingClientRect();
    const dx = x - (box.left + box.width / 2), dy = y - (box.top + box.height / 2);
    const length = Math.hypot(dx, dy);
    if (length < DEAD)
      return [];
    const keys = [];
    if (dx > 0.38 * length) keys.push("ArrowRight");
    if (dx < -0.38 * length) keys.push("ArrowLeft");
    if (dy > 0.38 * length) keys.push("ArrowDown");
    if (dy < -0.38 * length) keys.push("ArrowUp");
    return keys;
  }
  function send(code, down) {
    canvas.dispatchEvent(new KeyboardEvent(down ? "keydown" : "keyup",
                                           { code: code, key: KEYS[code], bubbles: true, cancelable: true }));
  }
  function update() {
    const wanted = new Set();
    fingers.forEach(finger => {
      const keys = finger.control === pad ? padKeys(finger.x, finger.y) : [finger.control.dataset.code];
      keys.forEach(key => wanted.add(key));
    });
    held.forEach(code => { if (!wanted.has(code)) { held.delete(code); send(code, false); } });
    wanted.forEach(code => { if (!held.has(code)) { held.add(code); send(code, true); } });
  }
  function controlOf(target) {
    return pad.contains(target) ? pad : target === act || target === back ? target : null;
  }
  // The default would move the focus off the picture (which pauses the day) and scroll.
  layer.addEventListener("touchstart", event => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      const control = controlOf(touch.target);
      if (control)
        fingers.set(touch.identifier, { control: control, x: touch.clientX, y: touch.clientY });
    }
    update();
  }, { passive: false });
  layer.addEventListener("touchmove", event => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      const finger = fingers.get(touch.identifier);
      if (finger)
        Object.assign(finger, { x: touch.clientX, y: touch.clientY });
    }
    update();
  }, { passive: false });
  const lift = event => {
    event.preventDefault();
    for (const touch of event.changedTouches)
      fingers.delete(touch.identifier);
    update();
  };
  layer.addEventListener("touchend", lift, { passive: false });
  layer.addEventListener("touchcancel", lift, { passive: false });

  function show() {
    if (!layer.hidden)
      return;
    layer.hidden = false;
    layout();
    watchGamepads();
  }
  function hide() {
    if (layer.hidden)
      return;
    fingers.clear();
    update();
    layer.hidden = true;
    fitCanvas();
  }
  // A gamepad pressed while the controls show hides them, as a key does.
  function watchGamepads() {
    if (layer.hidden || !navigator.getGamepads)
      return;
    const used = Array.from(navigator.getGamepads()).some(pad => pad && (
      pad.buttons.some(button => button.pressed) || pad.axes.some(axis => Math.abs(axis) > 0.5)));
    if (used)
      hide();
    else
      requestAnimationFrame(watchGamepads);
  }
  window.addEventListener("touchstart", show, { capture: true, passive: true });
  // A tap on the picture or the black around it keeps the focus on the picture: the mouse
  // press the browser would make of it could land off the picture, once the controls have
  // made room, and take the focus away, which pauses the day.
  stage.addEventListener("touchend", event => {
    if (event.target === stage || event.target === canvas) {
      event.preventDefault();
      canvas.focus();
    }
  }, { passive: false });
  window.addEventListener("keydown", event => { if (event.isTrusted) hide(); }, true);
  window.addEventListener("resize", layout);

  if (navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches) {
    const prompt = document.getElementById("prompt");
    prompt.textContent = prompt.textContent.replace("click", "tap");
  }
  // Where a finger is the pointer, the start screen names the controls it will have.
  if (matchMedia("(pointer: coarse)").matches)
    document.getElementById("keys").textContent = "Walk: the pad \u00b7 Gather and act: Act \u00b7 Pause: Back";
})();
