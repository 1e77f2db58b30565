// The page: the panel's fields and the picture. Every event goes to the program's interaction core
// (tarvelo-core.js, the C++ core as WebAssembly), and the page shows what it answers: the texts, the
// picture, a report and where the focus goes after it, which commands are offered. No rule of the
// program's lives here. Texts cross into the core through the heap, their length checked first; nothing
// from the address or the fields is ever read as markup: texts go into field values and textContent only.
'use strict';

(() => {
  const SIZE = 500;
  // The bits of an outcome (web/page.cpp).
  const TEXTS = 1, PICTURE = 2, REPORT = 4, DRAG_STEP = 8, CARRY_OUT = 16, REFUSED = 32, ANNOUNCE = 64, TAKEN = 128,
    PRACTICE = 256;
  // Where the focus is when a key comes.
  const IN_PICTURE = 1, IN_FIELD = 2, IN_STEPS = 4, ELSEWHERE = 8;
  const picture = document.getElementById('picture');
  const context = picture.getContext('2d', { alpha: false });
  const readout = document.getElementById('readout');
  const linkStatus = document.getElementById('link-status');
  const menu = document.getElementById('menu');
  const fault = document.getElementById('fault');
  const start = document.getElementById('Start');
  const steps = document.getElementById('steps');
  const stepsText = document.getElementById('steps-text');
  const numbers = document.getElementById('numbers');
  const openFile = document.getElementById('open-file');
  const toggles = {
    Labels: 'labels', EdgeLines: 'edge-lines', FullScreen: 'full-screen', ConstructionLines: 'construction-lines',
  };  // pressed as the core says
  const stageArea = document.getElementById('stage-area');
  const snap = document.getElementById('Snap');
  const announce = document.getElementById('announce');
  const toolButtons = Array.from(document.querySelectorAll('.toolbar button[data-command]'));
  // Before the core is loaded the picture is white, as it is before the first press.
  context.fillStyle = '#fff';
  context.fillRect(0, 0, SIZE, SIZE);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const inputs = [];
  const commands = {};  // by id: the command's index in the core's table
  let core = null;
  let module = null;
  let focusAfter = -1;  // the field to focus when the dialog closes

  // The picture at the largest whole number of device pixels per picture pixel that the room allows, so
  // that it stays sharp; only where not even one fits across is it shown smaller, smoothly.
  function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    let roomWidth, roomHeight;
    if (document.fullscreenElement) {
      roomWidth = innerWidth;
      roomHeight = innerHeight - stageArea.querySelector('.toolbar').offsetHeight * 2 - 16;
    } else {
      const page = document.documentElement.clientWidth - 2 * 16 - 2;  // the body's margins, the border
      const panelWidth = document.getElementById('panel').offsetWidth + 16;
      roomWidth = page >= panelWidth + SIZE / ratio ? page - panelWidth : page;
      roomHeight = innerHeight - 2 * 16 - 110;  // the toolbars and the line under the picture
    }
    const across = Math.floor((roomWidth * ratio + 1e-6) / SIZE);
    const down = Math.floor((roomHeight * ratio + 1e-6) / SIZE);
    const k = across >= 1 ? Math.max(1, Math.min(across, down)) : 0;
    const css = k ? (SIZE * k) / ratio : roomWidth;
    picture.style.width = `${css}px`;
    picture.style.height = `${css}px`;
    picture.style.imageRendering = k ? 'pixelated' : 'auto';
    picture.dataset.scale = String(k);
    if (core) core.setPointsPerPixel(css / SIZE);
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', fitPicture, { once: true });
  }

  // A text the core returned: its bytes in the core's memory, decoded (NUL bytes included).
  function out(pointer) {
    return decoder.decode(module.HEAPU8.subarray(pointer, pointer + core.outLength()));
  }

  // Calls `call(pointer, length)` with the bytes on the heap, or with no bytes at all when they are more
  // than `limit`: the core then refuses by the length alone.
  function withBytes(bytes, limit, call) {
    if (bytes.length > limit) return call(0, bytes.length);
    const at = module._malloc(Math.max(1, bytes.length));
    try {
      module.HEAPU8.set(bytes, at);
      return call(at, bytes.length);
    } finally {
      module._free(at);
    }
  }

  // The same with a text's UTF-8 bytes.
  function withText(text, limit, call) {
    if (text.length > limit) return call(0, text.length);  // each UTF-16 unit is at least a byte
    return withBytes(encoder.encode(text), limit, call);
  }

  function showTexts() {
    const locked = !!core.fieldsLocked();  // an exercise keeps its construction
    inputs.forEach((input, i) => {
      if (out(core.fieldName(i)) !== 'Y2') input.readOnly = locked;
      const text = out(core.text(i));
      if (input.value !== text) {
        input.value = text;
        if (document.activeElement !== input) input.setSelectionRange(0, 0);
        input.scrollLeft = 0;  // a text the program sets shows from its start
      }
    });
  }

  function showMenuStates() {
    for (const item of menu.querySelectorAll('button')) {
      const command = Number(item.dataset.command);
      item.disabled = !core.enabled(command);
      if (item.getAttribute('role') === 'menuitemcheckbox') item.setAttribute('aria-checked', String(!!core.checked(command)));
    }
  }

  // The toolbar's toggles, the stage and the steps as the core has them.
  function showView() {
    for (const [id, command] of Object.entries(toggles)) {
      document.getElementById(id).setAttribute('aria-pressed', String(!!core.checked(commands[command])));
    }
    const shown = !!core.stepsShown();
    document.getElementById('Steps').setAttribute('aria-pressed', String(shown));
    steps.hidden = !shown;
    const stage = core.stage();
    for (let k = 0; k <= 5; ++k) document.getElementById(`stage-${k}`).setAttribute('aria-pressed', String(k === stage));
    numbers.selectedIndex = core.numbers();
    for (const button of toolButtons) button.disabled = !core.enabled(commands[button.dataset.command]);
    if (shown) {
      const text = out(core.stepsText());
      if (stepsText.textContent !== text) stepsText.textContent = text;
    }
    document.title = out(core.title());
  }

  // The address carries the construction and its view once a press drew: a link to it shows this.
  function showAddress() {
    // During a drag the address waits for the release: a browser's history is slow to write each step.
    if (core.presses() === 0 || core.dragging()) return;
    const link = out(core.link());
    if (core.linkRefused()) {
      linkStatus.textContent = out(core.report());
      if (location.hash) history.replaceState(null, '', location.pathname + location.search);
    } else if (location.hash !== `#${link}`) {
      history.replaceState(null, '', `#${link}`);
    }
  }

  function paint() {
    const presses = core.presses();
    if (String(presses) !== picture.dataset.presses) announce.textContent = out(core.announcement());
    const at = core.pixels();
    // Straight from the core's memory: the view is made anew, as the memory may have grown.
    context.putImageData(new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, at, SIZE * SIZE * 4), SIZE, SIZE), 0, 0);
    // The description and the view's controls are the same all through a drag: told once it ends.
    if (!core.dragging()) {
      picture.setAttribute('aria-label', out(core.description()));
      showView();
    } else if (!steps.hidden) {
      const text = out(core.stepsText());
      if (stepsText.textContent !== text) stepsText.textContent = text;
    }
    if (presses > 0 && picture.dataset.presses === '0') performance.mark('tarvelo-first-picture');
    picture.dataset.presses = String(presses);
    showAddress();
  }

  function showFault(report, detail, field) {
    document.getElementById('fault-text').textContent = report;
    document.getElementById('fault-detail').textContent = detail;
    focusAfter = field;
    if (!fault.open) fault.showModal();
  }

  const carryOut = {};

  // The Practise panel as the core's exercise stands: shown while one runs.
  const practise = document.getElementById('practise');
  const practiseLevel = document.getElementById('practise-level');
  const answers = ['A1x', 'A1y', 'B1x', 'B1y', 'C1x', 'C1y'].map((id) => document.getElementById(`answer-${id}`));
  function showPractice() {
    const state = JSON.parse(out(core.practice()));
    practise.hidden = !state.active;
    document.getElementById('Practise').setAttribute('aria-pressed', String(state.active));
    if (!state.active) return;
    practiseLevel.value = String(state.level);
    document.getElementById('practise-seed').value = state.generated ? state.seed : '';
    document.getElementById('practise-task').textContent = state.task;
    for (let i = 0; i < 3; ++i) {
      const shown = i < state.names.length;
      const row = document.getElementById(`answer-row-${i}`);
      row.hidden = !shown;
      if (!shown) continue;
      document.getElementById(`answer-name-${i}`).textContent = `${state.names[i]} =`;
      for (let j = 0; j < 2; ++j) {
        const answer = answers[2 * i + j];
        answer.setAttribute('aria-label', `${state.names[i]}, ${j ? 'y' : 'x'}`);
        if (answer.value !== state.answers[i][j]) answer.value = state.answers[i][j];
      }
    }
    document.getElementById('practise-next').disabled = !state.generated;
    const verdict = document.getElementById('verdict');
    if (verdict.textContent !== state.verdict) verdict.textContent = state.verdict;
    document.getElementById('practise-score').textContent = state.score;
  }

  // What an event's outcome says, shown.
  function show(bits) {
    if (bits & TEXTS) showTexts();
    if (bits & PICTURE) paint();
    if (bits & DRAG_STEP) setTimeout(() => show(core.dragStep()), 0);  // moves faster than drawing make one press
    if (bits & CARRY_OUT) {
      const id = out(core.commandId(core.carryOut()));
      if (carryOut[id]) carryOut[id]();
    }
    if (bits & PRACTICE) showPractice();
    if (bits & ANNOUNCE) announce.textContent = out(core.announce());
    if (bits & REPORT) showFault(out(core.report()), out(core.detail()), core.focus());
  }

  function pixelAt(event) {
    const scale = SIZE / picture.clientWidth;
    const box = picture.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left - picture.clientLeft) * scale),
      y: Math.floor((event.clientY - box.top - picture.clientTop) * scale),
    };
  }

  function pointer(event, call) {
    const p = pixelAt(event);
    const kind = event.pointerType === 'touch' ? 1 : event.pointerType === 'pen' ? 2 : 0;
    const snapping = event.shiftKey || snap.getAttribute('aria-pressed') === 'true';
    return call(p.x, p.y, kind, event.isPrimary && (event.button === 0 || event.buttons & 1) ? 1 : 0,
      snapping ? 1 : 0);
  }

  // A finger or a pen held still asks the core whether it is a long press: then the menu opens there.
  let held = null;
  function holdStarted(event) {
    clearTimeout(held);
    if (event.pointerType === 'mouse') return;
    const downAt = event.timeStamp;
    let last = event;
    const follow = (move) => { if (move.pointerId === event.pointerId) last = move; };
    picture.addEventListener('pointermove', follow);
    held = setTimeout(() => {
      picture.removeEventListener('pointermove', follow);
      const p = pixelAt(last);
      if (core.longPress(p.x, p.y, performance.now() - downAt)) {
        show(PICTURE | TEXTS);
        openMenu(last.clientX, last.clientY);
      }
    }, 520);
    const stop = () => { clearTimeout(held); picture.removeEventListener('pointermove', follow); };
    picture.addEventListener('pointerup', stop, { once: true });
    picture.addEventListener('pointercancel', stop, { once: true });
  }

  const cursors = ['default', 'grab', 'grabbing'];
  function showCursorAt(p) { picture.style.cursor = cursors[core.cursor(p.x, p.y)] || 'default'; }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  carryOut['save-picture'] = () => {
    const name = out(core.pictureName());
    picture.toBlob((blob) => download(blob, name), 'image/png');
  };
  carryOut['save-construction'] = () => {
    const text = out(core.construction());
    if (!text) {
      showFault(out(core.report()), '', -1);
      return;
    }
    const name = out(core.constructionName());
    download(new Blob([encoder.encode(text)], { type: 'application/x-tarvelo' }), name);
    withText(name, 1024, (at, length) => core.savedConstruction(at, length));
    showView();
  };
  carryOut['open-construction'] = () => openFile.click();
  // The worksheet: the core's, with or without the mirror image, put where the print stylesheet shows it.
  let blankSheet = false;
  function fillSheet(blank) {
    core.worksheet(blank ? 1 : 0);
    const bytes = new Uint8ClampedArray(module.HEAPU8.buffer, core.worksheetPixels(), SIZE * SIZE * 4);
    document.getElementById('sheet-picture').getContext('2d', { alpha: false })
      .putImageData(new ImageData(new Uint8ClampedArray(bytes), SIZE, SIZE), 0, 0);
    document.getElementById('sheet-text').textContent = out(core.worksheetText());
  }
  function printSheet(blank) {
    blankSheet = blank;  // until the print is done: the browser asks for the sheet again before it prints
    fillSheet(blank);
    window.print();
  }
  carryOut.print = () => printSheet(false);
  carryOut.practise = () => { if (document.getElementById('practise').hidden) document.getElementById('Practise').click(); };
  carryOut['print-blank'] = () => printSheet(true);
  // The browser's own Print also prints the worksheet.
  addEventListener('beforeprint', () => { if (core && core.presses() > 0) fillSheet(blankSheet); });
  addEventListener('afterprint', () => { blankSheet = false; });
  // The program's own words on its keys and on itself.
  function showInfo(title, text) {
    const info = document.getElementById('info');
    document.getElementById('info-title').textContent = title;
    document.getElementById('info-text').textContent = text;
    if (!info.open) info.showModal();
  }
  carryOut['keys-and-gestures'] = () => showInfo('Keys and gestures', out(core.keysAndGestures()));
  carryOut.about = () => showInfo('About Tarvelo', out(core.about()));
  carryOut['full-screen'] = () => {
    if (core.fullScreen() && !document.fullscreenElement && stageArea.requestFullscreen) {
      stageArea.requestFullscreen().catch(() => show(core.setFullScreen(0)));
    } else if (!core.fullScreen() && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  };
  carryOut.steps = () => {
    showView();
    showAddress();
    steps.scrollIntoView({ block: 'nearest' });
  };

  // A construction file chosen or dropped: one too large is refused by its size, unread.
  function openConstruction(file) {
    const name = file.name || 'construction.tarvelo';
    const limit = core.maxConstructionBytes();
    const open = (bytes) => withText(name, 1024, (nameAt, nameLength) =>
      withBytes(bytes, limit, (at, length) => core.openConstruction(at, length, nameAt, nameLength)));
    if (file.size > limit) {
      show(withText(name, 1024, (nameAt, nameLength) => core.openConstruction(0, file.size, nameAt, nameLength)));
      return;
    }
    file.arrayBuffer().then((buffer) => {
      linkStatus.textContent = '';
      show(open(new Uint8Array(buffer)));
    }, () => {});
  }

  function copyText(text) {
    if (text && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  }
  carryOut['copy-picture'] = () => {
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined') return;
    const png = new Promise((resolve) => picture.toBlob(resolve, 'image/png'));
    navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch(() => {});
  };
  carryOut['copy-coordinates'] = () => copyText(out(core.coordinates()));

  function run(command) { show(core.do(command)); }

  function menuItems() { return Array.from(menu.querySelectorAll('button')); }

  // The picture's menu as the core lists it, each entry with its keys.
  function buildMenu() {
    for (let entry = 0; entry < core.menuCount(); ++entry) {
      const command = core.menuCommand(entry);
      if (!core.menuOnPage(entry)) continue;
      const item = document.createElement('li');
      if (command < 0) {
        item.setAttribute('role', 'separator');
        menu.append(item);
        continue;
      }
      item.setAttribute('role', 'none');
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', core.commandCheckable(command) ? 'menuitemcheckbox' : 'menuitem');
      button.dataset.command = String(command);
      button.dataset.action = out(core.commandId(command));
      // The page asks nothing before it saves: no dots.
      button.append(out(core.commandLabel(command)).replace(/\u2026$/, ''));
      const keys = out(core.commandKeys(command)).split(', ')[0];
      if (keys) {
        const kbd = document.createElement('kbd');
        kbd.textContent = keys;
        button.append(kbd);
      }
      item.append(button);
      menu.append(item);
    }
  }

  function openMenu(x, y) {
    showMenuStates();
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

  function keyName(event) {
    return event.key.length === 1 ? event.key.toLowerCase() : event.key;
  }

  function wire() {
    for (let i = 0; i < core.fieldCount(); ++i) {
      const input = document.getElementById(out(core.fieldName(i)));
      input.value = out(core.text(i));
      input.setAttribute('aria-label', out(core.fieldLabel(i)));
      input.spellcheck = false;
      input.autocapitalize = 'off';
      // A phone's keyboard for any number: minus, point and exponent; Enter says Go, as it presses Start.
      input.setAttribute('autocorrect', 'off');
      input.setAttribute('inputmode', 'text');
      input.setAttribute('enterkeyhint', 'go');
      input.maxLength = 32767;  // as the desktop's fields
      inputs.push(input);
      input.addEventListener('input', () => {
        if (input.value.length > input.maxLength) input.value = input.value.slice(0, input.maxLength);
        withText(input.value, core.maxFieldBytes(), (at, length) => core.setText(i, at, length));
      });
      input.addEventListener('blur', () => { if (!fault.open) show(core.leave(i)); });
    }
    document.getElementById('panel').addEventListener('submit', (event) => {
      event.preventDefault();
      // Enter in a field: as leaving it and clicking Start.
      const from = inputs.indexOf(document.activeElement);
      linkStatus.textContent = '';
      show(from >= 0 ? core.submit(from) : core.do(commands.start));
    });
    fault.addEventListener('close', () => {
      const field = focusAfter;
      focusAfter = -1;
      if (field >= 0 && !inputs[field].readOnly) {
        inputs[field].focus();
        inputs[field].select();
      }
    });

    // Fingers on the picture: a second one makes a pinch, which the core turns into zoom and pan steps.
    const fingers = new Map();
    const pair = () => [...fingers.values()].slice(0, 2).flatMap((p) => [p.x, p.y]);
    picture.addEventListener('pointerdown', (event) => {
      closeMenu(false);
      if (event.button !== 0) return;
      if (event.pointerType === 'touch') {
        fingers.set(event.pointerId, pixelAt(event));
        if (fingers.size >= 2) {
          clearTimeout(held);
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
      run(Number(item.dataset.command));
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
      if (fault.open || document.getElementById('info').open || !menu.hidden) return;
      const key = keyName(event);
      const ctrl = event.ctrlKey || event.metaKey ? 1 : 0, shift = event.shiftKey ? 1 : 0, alt = event.altKey ? 1 : 0;
      if (event.target === picture || core.dragging()) {
        const dragging = core.dragging();
        const bits = withText(key, 32, (at, length) => core.pictureKey(at, length, ctrl, shift, alt));
        show(bits & ~TAKEN);
        if ((bits & TAKEN) && (event.target === picture || (dragging && !core.dragging()))) {
          event.preventDefault();
          return;
        }
      }
      const where = event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement ? IN_FIELD
        : event.target === picture ? IN_PICTURE : steps.contains(event.target) ? IN_STEPS : ELSEWHERE;
      const command = withText(key, 32, (at, length) => core.commandForKey(at, length, ctrl, shift, alt, where));
      if (command < 0) return;
      event.preventDefault();
      run(command);
    });
    addEventListener('hashchange', openFromAddress);

    // The toolbar and the steps: each a command or a view change of the core's.
    document.getElementById('Steps').addEventListener('click', () => {
      if (core.stepsShown()) {
        show(core.setStepsShown(0));
        showView();
        showAddress();
      } else {
        run(commands.steps);
      }
    });
    for (const [id, command] of Object.entries(toggles)) {
      document.getElementById(id).addEventListener('click', () => run(commands[command]));
    }
    for (const id of ['Undo', 'Redo', 'ResetView', 'SavePicture', 'CopyPicture', 'OpenConstruction', 'SaveConstruction']) {
      const button = document.getElementById(id);
      button.addEventListener('click', () => run(commands[button.dataset.command]));
    }
    // Each button names its keys, from the program's table.
    for (const button of toolButtons) {
      const keys = out(core.commandKeys(commands[button.dataset.command])).split(', ').filter((k) => k !== 'F11');
      if (button.dataset.command === 'full-screen') keys.push('F');
      if (!keys.length) continue;
      button.title = `${button.textContent} (${keys.join(' or ')})`;
      button.setAttribute('aria-keyshortcuts', keys.map((k) => k.replace('Ctrl', 'Control')).join(' '));
    }
    snap.addEventListener('click', () => {
      snap.setAttribute('aria-pressed', String(snap.getAttribute('aria-pressed') !== 'true'));
    });
    document.addEventListener('fullscreenchange', () => {
      show(core.setFullScreen(document.fullscreenElement ? 1 : 0));
      fitPicture();
    });
    addEventListener('resize', fitPicture);
    openFile.addEventListener('change', () => {
      if (openFile.files.length) openConstruction(openFile.files[0]);
      openFile.value = '';
    });
    for (let k = 0; k <= 5; ++k) {
      document.getElementById(`stage-${k}`).addEventListener('click', () => show(core.setStage(k)));
    }
    // Practise: the exercise of a number and a level; its answer typed here or dragged on the picture,
    // each following the other, and checked by the core.
    const practiseButton = document.getElementById('Practise');
    const seedInput = document.getElementById('practise-seed');
    const startExercise = () => {
      const random = Math.floor(Math.random() * 2 ** 32);
      show(withText(seedInput.value, 64, (at, length) => core.startExercise(at, length, Number(practiseLevel.value), random)));
    };
    practiseButton.addEventListener('click', () => {
      if (practise.hidden) {
        startExercise();
        answers[0].focus();
      } else {
        show(core.endExercise());
      }
    });
    document.getElementById('practise-new').addEventListener('click', () => {
      seedInput.value = '';
      startExercise();
    });
    practiseLevel.addEventListener('change', startExercise);
    seedInput.addEventListener('change', startExercise);
    answers.forEach((answer, k) => {
      answer.maxLength = 64;
      answer.addEventListener('input', () => {
        show(withText(answer.value, 256, (at, length) => core.typeAnswer(k >> 1, k & 1, at, length)));
      });
    });
    document.getElementById('Check').addEventListener('click', () => show(core.checkExercise()));
    document.getElementById('practise-solution').addEventListener('click', () => show(core.showSolution()));
    document.getElementById('practise-next').addEventListener('click', () => show(core.nextExercise()));
    document.getElementById('practise-end').addEventListener('click', () => show(core.endExercise()));
    numbers.addEventListener('change', () => {
      show(core.setNumbers(numbers.selectedIndex));
      try { localStorage.setItem('tarvelo.numbers', String(numbers.selectedIndex)); } catch (e) { /* not kept */ }
    });
    document.getElementById('copy-steps-text').addEventListener('click', () => copyText(out(core.stepsText())));
    document.getElementById('copy-steps-latex').addEventListener('click', () => copyText(out(core.stepsLatex())));
    // A construction dropped anywhere on the page is opened; nothing else dropped is taken.
    document.addEventListener('dragover', (event) => {
      if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      if (!event.dataTransfer || !event.dataTransfer.files.length) return;
      event.preventDefault();
      openConstruction(event.dataTransfer.files[0]);
    });
  }

  function openFromAddress() {
    const fragment = location.hash.slice(1);
    const bits = withText(fragment, core.maxLinkBytes(), (at, length) => core.openLink(at, length));
    if (bits & REFUSED) {
      linkStatus.textContent = out(core.report());
      return;
    }
    if (bits) linkStatus.textContent = '';
    show(bits);
  }

  fitPicture();
  // Served over http(s), the page can be installed and works offline after one visit; opened from disk
  // it is just the page.
  if (location.protocol !== 'file:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  // A browser that cannot run the program is told what it needs.
  function cannotRun(why) {
    const message = document.getElementById('no-core');
    message.textContent = why;
    message.hidden = false;
  }
  if (typeof WebAssembly !== 'object') {
    cannotRun('Tarvelo needs a browser with WebAssembly; this one has none, or the program did not load.');
    return;
  }
  // WebAssembly's own exceptions (a module with try and catch_all), or else the second core, built with
  // emscripten's JavaScript exceptions; ?core=js in the address asks for that one.
  let coreKind = 'wasm';
  function loadCore() {
    let ownExceptions = false;
    try {
      ownExceptions = WebAssembly.validate(new Uint8Array(
        [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0, 6, 64, 25, 11, 11]));
    } catch (e) { /* none */ }
    const forced = new URLSearchParams(location.search).get('core') === 'js';
    if (ownExceptions && !forced && typeof TarveloCore === 'function') return Promise.resolve(TarveloCore);
    coreKind = 'js';
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'tarvelo-core-js.js';
      script.onload = () => resolve(TarveloCore);
      script.onerror = () => reject(new Error('its core did not load'));
      document.head.append(script);
    });
  }
  loadCore().then((factory) => factory()).catch((error) => {
    cannotRun(`Tarvelo could not start in this browser: ${error && error.message ? error.message : error}. ` +
      'It needs WebAssembly with exception handling (Chrome 95, Firefox 100, Safari 15.2 or later).');
    throw error;
  }).then((m) => {
    module = m;
    const f = (name, result, args) => m.cwrap(name, result, args);
    const number = (name, count) => f(name, 'number', Array(count).fill('number'));
    core = {
      outLength: number('tv_out_length', 0),
      maxFieldBytes: number('tv_max_field_bytes', 0),
      maxLinkBytes: number('tv_max_link_bytes', 0),
      fieldCount: number('tv_field_count', 0),
      fieldName: number('tv_field_name', 1),
      fieldLabel: number('tv_field_label', 1),
      text: number('tv_text', 1),
      setText: number('tv_set_text', 3),
      leave: number('tv_leave', 1),
      submit: number('tv_submit', 1),
      commandCount: number('tv_command_count', 0),
      commandId: number('tv_command_id', 1),
      commandLabel: number('tv_command_label', 1),
      commandKeys: number('tv_command_keys', 1),
      commandCheckable: number('tv_command_checkable', 1),
      enabled: number('tv_enabled', 1),
      checked: number('tv_checked', 1),
      do: number('tv_do', 1),
      menuCount: number('tv_menu_count', 0),
      menuCommand: number('tv_menu_command', 1),
      menuOnPage: number('tv_menu_on_page', 1),
      commandForKey: number('tv_command_for_key', 6),
      pictureKey: number('tv_picture_key', 5),
      pointerDown: number('tv_pointer_down', 5),
      pointerMove: number('tv_pointer_move', 5),
      dragStep: number('tv_drag_step', 0),
      pointerUp: number('tv_pointer_up', 5),
      pointerCancel: number('tv_pointer_cancel', 0),
      dragging: number('tv_dragging', 0),
      wheel: number('tv_wheel', 5),
      report: number('tv_report', 0),
      detail: number('tv_detail', 0),
      focus: number('tv_focus', 0),
      carryOut: number('tv_carry_out', 0),
      openLink: number('tv_open_link', 2),
      link: number('tv_link', 0),
      linkRefused: number('tv_link_refused', 0),
      presses: number('tv_presses', 0),
      pixels: number('tv_pixels', 0),
      cursor: number('tv_cursor', 2),
      tooltip: number('tv_tooltip', 2),
      coordinates: number('tv_coordinates', 0),
      description: number('tv_description', 0),
      stepsText: number('tv_steps_text', 0),
      stepsLatex: number('tv_steps_latex', 0),
      stepsShown: number('tv_steps_shown', 0),
      setStepsShown: number('tv_set_steps_shown', 1),
      stage: number('tv_stage', 0),
      setStage: number('tv_set_stage', 1),
      numbers: number('tv_numbers', 0),
      setNumbers: number('tv_set_numbers', 1),
      maxConstructionBytes: number('tv_max_construction_bytes', 0),
      openConstruction: number('tv_open_construction', 4),
      construction: number('tv_construction', 0),
      constructionName: number('tv_construction_name', 0),
      pictureName: number('tv_picture_name', 0),
      savedConstruction: number('tv_saved_construction', 2),
      title: number('tv_title', 0),
      keysAndGestures: number('tv_keys_and_gestures', 0),
      about: number('tv_about', 0),
      announcement: number('tv_announcement', 0),
      setPointsPerPixel: f('tv_set_points_per_pixel', null, ['number']),
      fullScreen: number('tv_full_screen', 0),
      setFullScreen: number('tv_set_full_screen', 1),
      longPress: number('tv_long_press', 3),
      pinchStart: number('tv_pinch_start', 4),
      pinchMove: number('tv_pinch_move', 4),
      pinchEnd: f('tv_pinch_end', null, []),
      pinching: number('tv_pinching', 0),
      announce: number('tv_announce', 0),
      worksheet: f('tv_worksheet', null, ['number']),
      startExercise: number('tv_start_exercise', 4),
      endExercise: number('tv_end_exercise', 0),
      typeAnswer: number('tv_type_answer', 4),
      checkExercise: number('tv_check_exercise', 0),
      nextExercise: number('tv_next_exercise', 0),
      showSolution: number('tv_show_solution', 0),
      practice: number('tv_practice', 0),
      fieldsLocked: number('tv_fields_locked', 0),
      worksheetPixels: number('tv_worksheet_pixels', 0),
      worksheetText: number('tv_worksheet_text', 0),
    };
    for (let i = 0; i < core.commandCount(); ++i) commands[out(core.commandId(i))] = i;
    buildMenu();
    wire();
    let kept = null;
    try { kept = localStorage.getItem('tarvelo.numbers'); } catch (e) { /* none kept */ }
    if (kept !== null) core.setNumbers(Number(kept));
    showView();
    fitPicture();
    start.disabled = false;
    snap.disabled = false;
    document.getElementById('Practise').disabled = false;
    openFromAddress();
    document.documentElement.dataset.core = coreKind;
    document.documentElement.dataset.ready = 'true';
  });
})();
