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

// While a finger drags a point or a handle, the picture around it magnified beside it, above and to its
// left (or wherever the screen has room), with a crosshair on the pixel under it: the finger hides it.
const LOUPE_CSS = 120;    // its side in CSS pixels
const LOUPE_PIXELS = 21;  // picture pixels across, an odd number: one in the middle
const LOUPE_GAP = 28;     // CSS pixels between the finger and its nearest corner
let pointerDrags = false;  // a drag by the pointer runs, from its press to its release
let loupe = null;
// Where the finger is while the loupe follows it: read as its event comes, while the layout is clean,
// since reading it after a step has set new texts would make the browser lay the page out at once.
let loupeAt = null;
function fingerAt(event) {
  return { pixel: pixelAt(event), clientX: event.clientX, clientY: event.clientY, width: innerWidth, height: innerHeight };
}
function loupeCanvas() {
  if (loupe) return loupe;
  loupe = document.createElement('canvas');
  loupe.id = 'magnifier';
  loupe.setAttribute('aria-hidden', 'true');
  loupe.hidden = true;
  Object.assign(loupe.style, {
    position: 'fixed', left: 0, top: 0, width: `${LOUPE_CSS}px`, height: `${LOUPE_CSS}px`, pointerEvents: 'none', zIndex: 10,
    willChange: 'transform',  // moved with the finger by its transform alone: no layout, no drawing
    border: '2px solid #000', borderRadius: '4px', background: '#fff', boxShadow: '0 0 0 2px #fff',
  });
  document.body.append(loupe);
  return loupe;
}
function showLoupe() {
  const view = loupeCanvas();
  const ratio = window.devicePixelRatio || 1;
  const side = Math.round(LOUPE_CSS * ratio);
  if (view.width !== side) view.width = view.height = side;
  const at = loupeAt.pixel;
  const g = view.getContext('2d');
  g.imageSmoothingEnabled = false;
  const half = (LOUPE_PIXELS - 1) / 2;
  const cell = side / LOUPE_PIXELS;
  const sx = Math.max(0, at.x - half), sy = Math.max(0, at.y - half);
  const ex = Math.min(SIZE, at.x + half + 1), ey = Math.min(SIZE, at.y + half + 1);
  if (ex - sx < LOUPE_PIXELS || ey - sy < LOUPE_PIXELS) {
    g.fillStyle = '#888';  // beyond the picture's edge
    g.fillRect(0, 0, side, side);
  }
  if (ex > sx && ey > sy) {
    g.drawImage(picture, sx, sy, ex - sx, ey - sy, (sx - at.x + half) * cell, (sy - at.y + half) * cell,
      (ex - sx) * cell, (ey - sy) * cell);
  }
  // The crosshair: lines up to the middle pixel, and a frame round it, dark on light so it shows on any colour.
  const mid = half * cell, line = Math.max(1, Math.round(ratio));
  for (const [colour, width] of [['#fff', 3 * line], ['#000', line]]) {
    g.strokeStyle = colour;
    g.lineWidth = width;
    g.beginPath();
    g.moveTo(side / 2, 0); g.lineTo(side / 2, mid);
    g.moveTo(side / 2, mid + cell); g.lineTo(side / 2, side);
    g.moveTo(0, side / 2); g.lineTo(mid, side / 2);
    g.moveTo(mid + cell, side / 2); g.lineTo(side, side / 2);
    g.strokeRect(mid, mid, cell, cell);
    g.stroke();
  }
  const box = LOUPE_CSS + 4;  // with its border
  let left = loupeAt.clientX - LOUPE_GAP - box, top = loupeAt.clientY - LOUPE_GAP - box;
  if (left < 0) left = Math.min(loupeAt.clientX + LOUPE_GAP, loupeAt.width - box);
  if (top < 0) top = Math.min(loupeAt.clientY + LOUPE_GAP, loupeAt.height - box);
  view.style.transform = `translate(${Math.max(0, left)}px, ${Math.max(0, top)}px)`;
  view.hidden = false;
}
// After each drawing: the loupe follows the finger's last place in the picture just drawn.
function loupeFollows() {
  if (loupeAt && core.draggingMark()) showLoupe();
  else hideLoupe();
}
function hideLoupe() {
  loupeAt = null;
  if (loupe && !loupe.hidden) loupe.hidden = true;
}

// What a finger can take, drawn over the picture as large as a fingertip needs to see it, while the last
// pointer was a finger: the core says what and where; the picture's own pixels stay as the core drew them.
// Each mark is an element of its own, moved by a transform: a step of a drag moves it with no layout and
// no drawing, where a canvas over the picture would be drawn and copied whole.
let fingerLast = false;
let marks = null;
let marksAt = null;  // the picture's box inside the stage area, measured while the layout is clean
const markShown = [];  // what each mark element shows now: "x y kind", or '' while it is hidden
function marksLayer() {
  if (marks) return marks;
  marks = document.createElement('div');
  marks.id = 'finger-marks';
  marks.setAttribute('aria-hidden', 'true');
  marks.hidden = true;
  picture.after(marks);  // under the tools that full screen shows over the picture
  return marks;
}
// The box is measured again only where the picture may have moved: never during a drag or a pinch.
function measureMarks() {
  marksAt = null;
  showFingerMarks();
}
function showFingerMarks() {
  if (!fingerLast || !core) {
    if (marks && !marks.hidden) marks.hidden = true;
    return;
  }
  const layer = marksLayer();
  if (!marksAt || !(core.dragging() || core.pinching())) {
    // To a fraction of a CSS pixel, as the picture is shown (offsets and clientWidth round it).
    const box = picture.getBoundingClientRect(), area = stageArea.getBoundingClientRect();
    const at = { left: box.left - area.left - stageArea.clientLeft + picture.clientLeft,
      top: box.top - area.top - stageArea.clientTop + picture.clientTop, side: box.width - 2 * picture.clientLeft };
    if (!marksAt || at.left !== marksAt.left || at.top !== marksAt.top || at.side !== marksAt.side) {
      Object.assign(layer.style, { left: `${at.left}px`, top: `${at.top}px`, width: `${at.side}px`, height: `${at.side}px` });
      markShown.fill('x');  // placed anew at the new scale
    }
    marksAt = at;
  }
  const pointer = core.fingerMarks();
  const numbers = new Int32Array(module.HEAPU8.buffer, pointer, 1 + 3 * new Int32Array(module.HEAPU8.buffer, pointer, 1)[0]);
  const scale = marksAt.side / SIZE;
  const count = (numbers.length - 1) / 3;
  for (let k = 0; k < Math.max(count, layer.children.length); ++k) {
    let mark = layer.children[k];
    if (!mark) {
      mark = layer.appendChild(document.createElement('span'));
      markShown[k] = '';
    }
    const shows = k < count ? `${numbers[1 + 3 * k]} ${numbers[2 + 3 * k]} ${numbers[3 + 3 * k]}` : '';
    if (shows === markShown[k]) continue;
    if (k < count) {
      // The picture pixel's middle.
      mark.className = numbers[3 + 3 * k] ? 'handle' : 'point';
      mark.style.transform = `translate(${(numbers[1 + 3 * k] + 0.5) * scale}px, ${(numbers[2 + 3 * k] + 0.5) * scale}px)`;
    }
    if (mark.hidden !== !shows) mark.hidden = !shows;
    markShown[k] = shows;
  }
  if (layer.hidden) layer.hidden = false;
}
// The last pointer's kind, wherever it is on the page: a mouse or a pen moved takes the marks away.
function wireFingerMarks() {
  const seen = (event) => {
    const finger = event.pointerType === 'touch';
    if (finger === fingerLast) return;
    fingerLast = finger;
    measureMarks();
  };
  addEventListener('pointerdown', seen, { capture: true, passive: true });
  addEventListener('pointermove', seen, { capture: true, passive: true });
}

const cursors = ['default', 'grab', 'grabbing'];
function showCursorAt(p) { picture.style.cursor = cursors[core.cursor(p.x, p.y)] || 'default'; }

function wirePointer() {
  wireFingerMarks();
  // Fingers on the picture: a second one makes a pinch, which the core turns into zoom and pan steps.
  const fingers = new Map();
  const pair = () => [...fingers.values()].slice(0, 2).flatMap((p) => [p.x, p.y]);
  // Both fingers' moves of a frame make one step of the pinch, drawn in the frame they come in (the browser
  // hands moves over before the frame's animation callbacks); the one still waiting is made before a
  // finger lifts.
  let pinchAsked = false;
  const pinchStep = () => {
    if (!pinchAsked) return;
    pinchAsked = false;
    if (core.pinching()) show(core.pinchMove(...pair()));
  };
  picture.addEventListener('pointerdown', (event) => {
    closeMenu(false);
    if (event.button !== 0) return;
    if (event.pointerType === 'touch') {
      fingers.set(event.pointerId, pixelAt(event));
      if (fingers.size >= 2) {
        holdEnded();
        hideLoupe();
        if (fingers.size === 2) show(core.pinchStart(...pair()));
        picture.setPointerCapture(event.pointerId);
        return;
      }
    }
    picture.focus();
    if (event.pointerType === 'touch') loupeAt = fingerAt(event);
    show(pointer(event, core.pointerDown));
    holdStarted(event);
    pointerDrags = !!core.dragging();
    if (pointerDrags) picture.setPointerCapture(event.pointerId);
    showCursorAt(pixelAt(event));
  });
  picture.addEventListener('pointermove', (event) => {
    if (fingers.has(event.pointerId)) {
      fingers.set(event.pointerId, pixelAt(event));
      if (core.pinching()) {
        if (!pinchAsked) requestAnimationFrame(pinchStep);
        pinchAsked = true;
        return;
      }
      if (fingers.size >= 2) return;
      if (loupeAt) loupeAt = fingerAt(event);
    }
    show(pointer(event, core.pointerMove));
    if (core.dragging()) return;
    const p = pixelAt(event);
    showCursorAt(p);
    readout.textContent = out(core.tooltip(p.x, p.y));
  });
  picture.addEventListener('pointerleave', () => { if (!core.dragging()) readout.textContent = ''; });
  const fingerGone = (event) => {
    if (!fingers.has(event.pointerId)) return false;
    pinchStep();
    fingers.delete(event.pointerId);
    const pinched = core.pinching();
    if (pinched) {
      core.pinchEnd();
      showGestureDone();
      showAddress();
      if (unsaid) sayPress();
    }
    return pinched || fingers.size > 0;
  };
  // Whatever ends the gesture: its press said, the loupe gone.
  const ended = () => {
    hideLoupe();
    if (core.dragging()) return;
    pointerDrags = false;
    scrollTextsHome();
    if (unsaid) sayPress();
  };
  picture.addEventListener('pointerup', (event) => {
    if (fingerGone(event)) return;
    if (event.button !== 0) return;
    const bits = pointer(event, core.pointerUp);
    showCursorAt(pixelAt(event));
    show(bits);
    ended();
  });
  picture.addEventListener('pointercancel', (event) => {
    if (fingerGone(event)) return;
    show(core.pointerCancel());
    ended();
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
