// The page: the panel's fields and the picture. Every event goes to the program's interaction core
// (bridge.js), and the page shows what it answers (show.js): the texts, the picture, a report and where
// the focus goes after it, which commands are offered. No rule of the program's lives here. This script,
// the last, wires the panel, the toolbars and the steps, and starts the page once the core is loaded.
'use strict';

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

// The choice of transformation: its options the core's radio commands, choosing one the core's command.
function wireChoice(select) {
  const prefix = 'transform-';
  for (let command = 0; command < core.commandCount(); ++command) {
    if (!core.commandRadio(command)) continue;
    const option = document.createElement('option');
    option.value = out(core.commandId(command)).slice(prefix.length);
    option.textContent = out(core.commandLabel(command));
    select.append(option);
  }
  select.addEventListener('change', () => {
    run(commands[prefix + select.value]);
    showTexts();  // refused while an exercise runs: the choice shown again
  });
}

// The panel's fields, as the core lists them (the choice of transformation among them), and Start.
function wireFields() {
  for (let i = 0; i < core.textCount(); ++i) {
    const input = document.getElementById(out(core.fieldName(i)));
    if (input.tagName === 'SELECT') {
      wireChoice(input);
      input.value = out(core.text(i));
      inputs.push(input);
      continue;
    }
    input.value = out(core.text(i));
    input.setAttribute('aria-label', out(core.fieldLabel(i)));
    input.spellcheck = false;
    input.autocapitalize = 'off';
    // A phone's keyboard for any number: minus, point and exponent; Enter says Go, as it presses Start.
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('inputmode', 'text');
    input.setAttribute('enterkeyhint', 'go');
    input.maxLength = core.maxFieldText();  // as the desktop's fields
    inputs.push(input);
    input.addEventListener('input', () => {
      if (input.value.length > input.maxLength) input.value = input.value.slice(0, input.maxLength);
      withText(input.value, core.maxFieldBytes(), (at, length) => core.setText(i, at, length));
    });
    // Why the focus left, for the core to judge: the fault's own dialog, the window given up, or another
    // control of the page.
    input.addEventListener('blur', () => {
      show(core.leaveBecause(i, fault.open ? FAULT_DIALOG : !document.hasFocus() ? WINDOW_DEACTIVATED : TO_ANOTHER_CONTROL));
    });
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
}

// The toolbar and the steps: each a command or a view change of the core's.
function wireToolbars() {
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
  nameButtonKeys();
  document.addEventListener('fullscreenchange', () => {
    show(core.setFullScreen(document.fullscreenElement ? 1 : 0));
    fitPicture();
  });
  addEventListener('resize', fitPicture);
  for (let k = 0; k <= MAX_STAGES; ++k) {
    document.getElementById(`stage-${k}`).addEventListener('click', () => show(core.setStage(k)));
  }
  numbers.addEventListener('change', () => {
    show(core.setNumbers(numbers.selectedIndex));
    try { localStorage.setItem('tarvelo.numbers', String(numbers.selectedIndex)); } catch (e) { /* not kept */ }
  });
}

// A browser that cannot run the program is told what it needs.
function cannotRun(why) {
  const message = document.getElementById('no-core');
  message.textContent = why;
  message.hidden = false;
}

// Served over http(s), the page can be installed and works offline after one visit; opened from disk
// it is just the page. Offered once the first picture is there: the worker's copying of the site would
// otherwise hold it up.
function offerInstall() {
  if (location.protocol === 'file:') return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

function startPage() {
  fitPicture();
  if (typeof WebAssembly !== 'object') {
    cannotRun('Tarvelo needs a browser with WebAssembly; this one has none, or the program did not load.');
    return;
  }
  loadCore().then((factory) => factory()).catch((error) => {
    cannotRun(`Tarvelo could not start in this browser: ${error && error.message ? error.message : error}. ` +
      'It needs WebAssembly with exception handling (Chrome 95, Firefox 100, Safari 15.2 or later).');
    throw error;
  }).then((m) => {
    connect(m);
    return startLanguage();
  }).then(() => {
    for (let i = 0; i < core.commandCount(); ++i) commands[out(core.commandId(i))] = i;
    buildMenu();
    wireFields();
    wirePointer();
    wireMenu();
    wireKeys();
    wireToolbars();
    wireFullScreenTools();
    wireFiles();
    wirePractice();
    wireLanguage();
    let kept = null;
    try { kept = localStorage.getItem('tarvelo.numbers'); } catch (e) { /* none kept */ }
    if (kept !== null) core.setNumbers(Number(kept));
    showView();
    fitPicture();
    start.disabled = false;
    snap.disabled = false;
    document.getElementById('Practise').disabled = false;
    if (language !== 'en') relabel(); else fitPanelTexts();
    openFromAddress();
    offerInstall();
    document.documentElement.dataset.core = coreKind;
    document.documentElement.dataset.ready = 'true';
  });
}

startPage();
