// The picture's pointer: a mouse, a finger or a pen, two fingers' pinch, a long press and the wheel, each
// handed to the core at the picture pixel under it; the cursor and the readout as the core says.
'use strict';

const snap = document.getElementById('Snap');

function pixelAt(event) {
  // The picture's shown size to a fraction of a CSS pixel (clientWidth rounds it), inside its border.
  const box = picture.getBoundingClientRect();
  const scale = SIZE / (box.width - 2 * picture.clientLeft);
  return {
    x: Math.floor((event.clientX - box.left - picture.clientLeft) * scale),
    y: Math.floor((event.clientY - box.top - picture.clientTop) * scale),
  };
}

function pointer(event, call) {
  const p = pixelAt(event);
  const kind = event.pointerType === 'touch' ? 1 : event.pointerType === 'pen' ? 2 : 0;
  return call(p.x, p.y, kind, event.isPrimary && (event.button === 0 || event.buttons & 1) ? 1 : 0,
    event.shiftKey ? 1 : 0);
}

// A finger or a pen held still asks the core whether it is a long press: then the menu opens there. The
// hold's listeners go with it, however it ends: none is left behind for the next.
let held = null;
let holding = null;  // the hold's listeners, taken away together
function holdEnded() {
  clearTimeout(held);
  if (holding) holding.abort();
  holding = null;
}
function holdStarted(event) {
  holdEnded();
  if (event.pointerType === 'mouse') return;
  holding = new AbortController();
  const { signal } = holding;
  const downAt = event.timeStamp;
  let last = event;
  picture.addEventListener('pointermove', (move) => { if (move.pointerId === event.pointerId) last = move; }, { signal });
  // Asked once the core's time has passed; a timer that fires a hair early asks again when it has.
  const ask = () => {
    const heldMs = performance.now() - downAt;
    if (heldMs < core.longPressMs()) {
      held = setTimeout(ask, Math.ceil(core.longPressMs() - heldMs));
      return;
    }
    const p = pixelAt(last);
    holdEnded();
    if (core.longPress(p.x, p.y, heldMs)) {
      show(PICTURE | TEXTS);
      // The finger that opened the menu is still on it: its lift chooses nothing.
      openMenu(last.clientX, last.clientY, true);
    }
  };
  held = setTimeout(ask, core.longPressMs());
  const ended = (end) => { if (end.pointerId === event.pointerId) holdEnded(); };
  picture.addEventListener('pointerup', ended, { signal });
  picture.addEventListener('pointercancel', ended, { signal });
}

const cursors = ['default', 'grab', 'grabbing'];
function showCursorAt(p) { picture.style.cursor = cursors[core.cursor(p.x, p.y)] || 'default'; }

function wirePointer() {
  // Fingers on the picture: a second one makes a pinch, which the core turns into zoom and pan steps.
  const fingers = new Map();
  const pair = () => [...fingers.values()].slice(0, 2).flatMap((p) => [p.x, p.y]);
  picture.addEventListener('pointerdown', (event) => {
    closeMenu(false);
    if (event.button !== 0) return;
    if (event.pointerType === 'touch') {
      fingers.set(event.pointerId, pixelAt(event));
      if (fingers.size >= 2) {
        holdEnded();
        if (fingers.size === 2) show(core.pinchStart(...pair()));
        picture.setPointerCapture(event.pointerId);
        return;
      }
    }
    picture.focus();
    show(pointer(event, core.pointerDown));
    holdStarted(event);
    if (core.dragging()) picture.setPointerCapture(event.pointerId);
    showCursorAt(pixelAt(event));
  });
  picture.addEventListener('pointermove', (event) => {
    if (fingers.has(event.pointerId)) {
      fingers.set(event.pointerId, pixelAt(event));
      if (core.pinching()) {
        show(core.pinchMove(...pair()));
        return;
      }
      if (fingers.size >= 2) return;
    }
    show(pointer(event, core.pointerMove));
    if (core.dragging()) return;
    const p = pixelAt(event);
    showCursorAt(p);
    readout.textContent = out(core.tooltip(p.x, p.y));
  });
  picture.addEventListener('pointerleave', () => { if (!core.dragging()) readout.textContent = ''; });
  const fingerGone = (event) => {
    if (!fingers.delete(event.pointerId)) return false;
    const pinched = core.pinching();
    if (pinched) core.pinchEnd();
    return pinched || fingers.size > 0;
  };
  picture.addEventListener('pointerup', (event) => {
    if (fingerGone(event)) return;
    if (event.button !== 0) return;
    const bits = pointer(event, core.pointerUp);
    showCursorAt(pixelAt(event));
    show(bits);
  });
  picture.addEventListener('pointercancel', (event) => {
    if (fingerGone(event)) return;
    show(core.pointerCancel());
  });
  picture.addEventListener('wheel', (event) => {
    event.preventDefault();
    const p = pixelAt(event);
    show(core.wheel(p.x, p.y, -event.deltaY, event.deltaMode === 0 ? 0 : 1, event.timeStamp));
  }, { passive: false });
  snap.addEventListener('click', () => {
    core.setSnap(core.snap() ? 0 : 1);
    snap.setAttribute('aria-pressed', String(!!core.snap()));
  });
}
