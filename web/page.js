// The page: the panel's fields and the picture, forwarding what the user does to the program's own
// logic (tarvelo-core.js, the C++ core as WebAssembly) and showing what it gives back. Nothing from the
// address or the fields is ever read as markup: texts go into field values and textContent only.
'use strict';

(() => {
  const SIZE = 500;
  const WINDOW_FIELDS = ['X1', 'X2', 'Y1'];  // leaving one derives Y2
  const picture = document.getElementById('picture');
  const context = picture.getContext('2d', { alpha: false });
  const readout = document.getElementById('readout');
  const linkStatus = document.getElementById('link-status');
  const menu = document.getElementById('menu');
  const fault = document.getElementById('fault');
  const start = document.getElementById('Start');
  const inputs = [];
  let y2 = -1;            // the derived field's index
  let core = null;
  let module = null;
  let left = -1;          // the field the user left last, for a report that names none
  let focusAfter = null;  // the field to focus when the dialog closes
  let dragging = false;
  let pending = null;     // the last pointer position of a drag not yet drawn
  let dragged = null;     // the pixel the drag last drew
  let wheelRest = 0;

  // The picture at a whole number of screen pixels per picture pixel, so that it stays sharp.
  function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    const k = Math.max(1, Math.floor(ratio + 1e-6));
    const css = `${(SIZE * k) / ratio}px`;
    picture.style.width = css;
    picture.style.height = css;
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', fitPicture, { once: true });
  }

  function pushTexts() {
    inputs.forEach((input, i) => { if (i !== y2) core.setText(i, input.value); });
  }

  function pullTexts() {
    inputs.forEach((input, i) => {
      const text = core.text(i);
      if (input.value !== text) {
        input.value = text;
        if (document.activeElement !== input) input.setSelectionRange(0, 0);
        input.scrollLeft = 0;  // a text the program sets shows from its start
      }
    });
  }

  function paint() {
    const at = core.pixels();
    const bytes = new Uint8ClampedArray(module.HEAPU8.buffer, at, SIZE * SIZE * 4);
    context.putImageData(new ImageData(new Uint8ClampedArray(bytes), SIZE, SIZE), 0, 0);
    const coordinates = core.coordinates();
    picture.setAttribute('aria-label', coordinates ? `The picture.\n${coordinates}` : 'The picture');
    const presses = core.presses();
    if (presses > 0 && picture.dataset.presses === '0') performance.mark('tarvelo-first-picture');
    if (String(presses) !== picture.dataset.presses) {
      picture.dataset.presses = String(presses);
      // The address carries the construction: a link to it draws this picture.
      history.replaceState(null, '', `#${core.link()}`);
    }
  }

  function showFault(report, detail, field) {
    document.getElementById('fault-text').textContent = report;
    document.getElementById('fault-detail').textContent = detail;
    focusAfter = field;
    if (!fault.open) fault.showModal();
  }

  // After an action: the texts it set, its picture, its report.
  function shown(report, fromAPress) {
    pullTexts();
    paint();
    if (report) {
      const refused = core.refused();
      showFault(report, fromAPress ? core.detail() : '', refused >= 0 ? refused : left);
    }
  }

  function derivesY2(i) { return i >= 0 && WINDOW_FIELDS.includes(inputs[i].id); }

  // Leaving X1, X2 or Y1 derives Y2; false when that gave a report, which is shown.
  function leaveField(i) {
    left = i;
    pushTexts();
    const report = core.leave(i);
    pullTexts();
    if (report) showFault(report, '', core.refused() >= 0 ? core.refused() : i);
    return !report;
  }

  function press() {
    linkStatus.textContent = '';
    pushTexts();
    shown(core.start(), true);
  }

  function openFromAddress() {
    const fragment = location.hash.slice(1);
    const result = core.openLink(fragment);
    if (result === 2) {
      linkStatus.textContent = core.message();
    } else if (result === 1) {
      linkStatus.textContent = '';
      shown(core.message(), true);
    }
  }

  function pixelAt(event) {
    const scale = SIZE / picture.clientWidth;
    const box = picture.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left - picture.clientLeft) * scale),
      y: Math.floor((event.clientY - box.top - picture.clientTop) * scale),
    };
  }

  const cursors = ['default', 'grab', 'grabbing'];
  function showCursorAt(p) { picture.style.cursor = cursors[core.cursor(p.x, p.y)] || 'default'; }

  function dragStep() {
    if (!pending) return;
    const p = pending;
    pending = null;
    if (dragged && dragged.x === p.x && dragged.y === p.y && !p.snap) return;
    dragged = p;
    core.dragTo(p.x, p.y, p.snap ? 1 : 0);  // a fault waits for the release
    pullTexts();
    paint();
  }

  function release(event) {
    if (!dragging) return;
    const p = pixelAt(event);
    pending = { x: p.x, y: p.y, snap: event.shiftKey };  // the point lands on the release pixel
    dragStep();
    dragging = false;
    dragged = null;
    const report = core.release();
    showCursorAt(p);
    shown(report, true);
  }

  function cancelDrag() {
    if (!dragging) return;
    dragging = false;
    pending = null;
    const at = dragged || { x: 0, y: 0 };
    dragged = null;
    const report = core.cancelDrag();
    showCursorAt(at);
    shown(report, true);
  }

  function savePicture() {
    if (!core.pressed()) return;
    picture.toBlob((blob) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'tarvelo.png';
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }, 'image/png');
  }

  function copyPicture() {
    if (!core.pressed() || !navigator.clipboard || typeof ClipboardItem === 'undefined') return;
    const png = new Promise((resolve) => picture.toBlob(resolve, 'image/png'));
    navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch(() => {});
  }

  function copyCoordinates() {
    const text = core.coordinates();
    if (text && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  }

  const actions = {
    save: savePicture,
    copy: copyPicture,
    coordinates: copyCoordinates,
    undo: () => { pushTexts(); shown(core.undo(), true); },
    redo: () => { pushTexts(); shown(core.redo(), true); },
    home: () => { pushTexts(); shown(core.home(), true); },
  };
  const enabled = {
    save: () => core.pressed(),
    copy: () => core.pressed(),
    coordinates: () => core.coordinates() !== '',
    undo: () => core.canUndo(),
    redo: () => core.canRedo(),
    home: () => true,
  };

  function menuItems() { return Array.from(menu.querySelectorAll('button')); }

  function openMenu(x, y) {
    for (const item of menuItems()) item.disabled = !enabled[item.dataset.action]();
    menu.hidden = false;
    const width = menu.offsetWidth, height = menu.offsetHeight;
    menu.style.left = `${Math.max(0, Math.min(x, innerWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, innerHeight - height))}px`;
    const first = menuItems().find((item) => !item.disabled);
    if (first) first.focus();
  }

  function closeMenu(refocus) {
    if (menu.hidden) return;
    menu.hidden = true;
    if (refocus) picture.focus();
  }

  function wire() {
    for (let i = 0; core.fieldName(i) !== ''; ++i) {
      const input = document.getElementById(core.fieldName(i));
      if (input.id === 'Y2') y2 = i;
      input.value = core.text(i);
      input.setAttribute('aria-label', core.fieldLabel(i));
      input.spellcheck = false;
      input.autocapitalize = 'off';
      inputs.push(input);
      if (derivesY2(i)) input.addEventListener('blur', () => { if (!fault.open) leaveField(i); });
    }
    document.getElementById('panel').addEventListener('submit', (event) => {
      event.preventDefault();
      // Enter in X1, X2 or Y1 presses as a click on Start does after leaving the field.
      const from = inputs.indexOf(document.activeElement);
      if (derivesY2(from) && !leaveField(from)) return;
      press();
    });
    fault.addEventListener('close', () => {
      const field = focusAfter;
      focusAfter = null;
      if (field !== null && field >= 0 && field !== y2) {
        inputs[field].focus();
        inputs[field].select();
      }
    });

    picture.addEventListener('pointerdown', (event) => {
      closeMenu(false);
      if (event.button !== 0) return;
      picture.focus();
      const p = pixelAt(event);
      pushTexts();
      if (!core.grab(p.x, p.y)) return;
      dragging = true;
      dragged = p;
      picture.setPointerCapture(event.pointerId);
      showCursorAt(p);
    });
    picture.addEventListener('pointermove', (event) => {
      const p = pixelAt(event);
      if (dragging) {
        const first = !pending;
        pending = { x: p.x, y: p.y, snap: event.shiftKey };
        if (first) setTimeout(dragStep, 0);  // moves that come faster than drawing are taken together
        return;
      }
      showCursorAt(p);
      readout.textContent = core.readout(p.x, p.y);
    });
    picture.addEventListener('pointerleave', () => { if (!dragging) readout.textContent = ''; });
    picture.addEventListener('pointerup', (event) => { if (event.button === 0) release(event); });
    picture.addEventListener('pointercancel', cancelDrag);
    picture.addEventListener('wheel', (event) => {
      event.preventDefault();
      if (event.deltaY === 0) return;
      // A notch of a wheel is one step; a touchpad's small deltas add up to one.
      let steps = 0;
      if (event.deltaMode !== 0 || Math.abs(event.deltaY) >= 50) {
        steps = event.deltaY < 0 ? 1 : -1;
      } else {
        wheelRest -= event.deltaY;
        steps = Math.trunc(wheelRest / 100);
        wheelRest -= steps * 100;
      }
      if (steps === 0) return;
      const p = pixelAt(event);
      pushTexts();
      core.wheel(p.x, p.y, steps, event.timeStamp);  // never a report: the zoom stops where it draws
      shown('', false);
    }, { passive: false });
    picture.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      const box = picture.getBoundingClientRect();
      const fromKeyboard = event.button !== 2 || (event.clientX === 0 && event.clientY === 0);
      openMenu(fromKeyboard ? box.left + 8 : event.clientX, fromKeyboard ? box.top + 8 : event.clientY);
    });
    menu.addEventListener('click', (event) => {
      const item = event.target.closest('button');
      if (!item || item.disabled) return;
      closeMenu(true);
      actions[item.dataset.action]();
    });
    menu.addEventListener('keydown', (event) => {
      const items = menuItems().filter((item) => !item.disabled);
      const at = items.indexOf(document.activeElement);
      if (event.key === 'Escape' || event.key === 'Tab') {
        event.preventDefault();
        closeMenu(true);
      } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
        if (items.length) items[(at + step) % items.length].focus();
      }
    });
    document.addEventListener('pointerdown', (event) => { if (!menu.contains(event.target)) closeMenu(false); });

    document.addEventListener('keydown', (event) => {
      if (fault.open || !menu.hidden) return;
      const ctrl = event.ctrlKey || event.metaKey;
      const key = event.key.toLowerCase();
      if (ctrl && key === 's' && !event.shiftKey) {
        event.preventDefault();
        savePicture();
        return;
      }
      // In a field the browser's own keys edit the text; elsewhere they act on the picture.
      if (event.target instanceof HTMLInputElement) return;
      let action = null;
      if (event.key === 'Escape' && dragging) {
        event.preventDefault();
        cancelDrag();
        return;
      }
      if (ctrl && key === 'z') action = event.shiftKey ? 'redo' : 'undo';
      if (ctrl && key === 'y' && !event.shiftKey) action = 'redo';
      if (ctrl && key === '0') action = 'home';
      if (ctrl && key === 'c' && event.target === picture) action = 'copy';
      if (!action) return;
      event.preventDefault();
      actions[action]();
    });
    addEventListener('hashchange', openFromAddress);
  }

  fitPicture();
  TarveloCore().then((m) => {
    module = m;
    const f = (name, result, args) => m.cwrap(name, result, args);
    core = {
      fieldName: f('tv_field_name', 'string', ['number']),
      fieldLabel: f('tv_field_label', 'string', ['number']),
      text: f('tv_text', 'string', ['number']),
      setText: f('tv_set_text', null, ['number', 'string']),
      leave: f('tv_leave', 'string', ['number']),
      start: f('tv_start', 'string', []),
      detail: f('tv_detail', 'string', []),
      refused: f('tv_refused_field', 'number', []),
      presses: f('tv_presses', 'number', []),
      pressed: f('tv_pressed', 'number', []),
      pixels: f('tv_pixels', 'number', []),
      openLink: f('tv_open_link', 'number', ['string']),
      message: f('tv_message', 'string', []),
      link: f('tv_link', 'string', []),
      grab: f('tv_grab', 'number', ['number', 'number']),
      dragTo: f('tv_drag_to', null, ['number', 'number', 'number']),
      release: f('tv_release', 'string', []),
      cancelDrag: f('tv_cancel_drag', 'string', []),
      wheel: f('tv_wheel', null, ['number', 'number', 'number', 'number']),
      home: f('tv_home', 'string', []),
      undo: f('tv_undo', 'string', []),
      redo: f('tv_redo', 'string', []),
      canUndo: f('tv_can_undo', 'number', []),
      canRedo: f('tv_can_redo', 'number', []),
      cursor: f('tv_cursor', 'number', ['number', 'number']),
      readout: f('tv_readout', 'string', ['number', 'number']),
      coordinates: f('tv_coordinates', 'string', []),
    };
    wire();
    start.disabled = false;
    openFromAddress();
    document.documentElement.dataset.ready = 'true';
  });
})();
