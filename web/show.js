// Showing what the core says: the panel's texts, the picture and its view, the address, a fault's report,
// the program's own words. No rule of the program's lives here; nothing from the address or the fields
// is ever read as markup: texts go into field values and textContent only.
'use strict';

const picture = document.getElementById('picture');
const context = picture.getContext('2d', { alpha: false });
const readout = document.getElementById('readout');
const linkStatus = document.getElementById('link-status');
const fault = document.getElementById('fault');
const start = document.getElementById('Start');
const steps = document.getElementById('steps');
const stepsText = document.getElementById('steps-text');
const numbers = document.getElementById('numbers');
const MAX_STAGES = 10;  // the stage buttons: as many as the longest chain of factors has
const toggles = {
  Labels: 'labels', EdgeLines: 'edge-lines', FullScreen: 'full-screen', ConstructionLines: 'construction-lines',
};  // pressed as the core says
const stageArea = document.getElementById('stage-area');
const announce = document.getElementById('announce');
const toolButtons = Array.from(document.querySelectorAll('.toolbar button[data-command]'));
// Before the core is loaded the picture is white, as it is before the first press.
context.fillStyle = '#fff';
context.fillRect(0, 0, SIZE, SIZE);
const inputs = [];
const commands = {};  // by id: the command's index in the core's table
let focusAfter = -1;  // the field to focus when the dialog closes
// What the page does for a command the core hands back to carry out, by the command's id.
const carryOut = {};

// The fields the transformation chosen uses, as the core says, with their labels and the heading.
let usedLabels = null;  // each label with the field it names, found once
function showUsedFields() {
  const shows = (name) => !!core.shows(inputs.findIndex((input) => input.id === name));
  usedLabels = usedLabels || [['StaticText10', 'Q1'], ['LabelAngle', 'angle'], ['LabelFactor', 'factor'],
    ['LabelU', 'U1'], ['LabelV', 'V1']].map(([label, field]) => [document.getElementById(label), field]);
  for (const [element, field] of usedLabels) {
    const hidden = !shows(field);
    if (element.hidden !== hidden) element.hidden = hidden;
  }
  const extra = ['angle', 'factor', 'U1'].some(shows);
  const panel = document.getElementById('panel');
  if (extra !== 'extra' in panel.dataset) {
    if (extra) panel.dataset.extra = ''; else delete panel.dataset.extra;
  }
  const heading = document.getElementById('StaticText8'), text = out(core.heading());
  if (heading.textContent !== text) heading.textContent = text;
}

// A field's text as the core has it, decoded only where its bytes differ from those it had when the field
// was last shown them and the field still shows that text: a drag step changes two texts of the 21.
const lastTexts = new Map();  // by field: the bytes and the text it was last shown
function fieldText(input, i) {
  const at = core.text(i), bytes = module.HEAPU8.subarray(at, at + core.outLength());
  const last = lastTexts.get(input);
  if (last && last.bytes.length === bytes.length && last.text === input.value) {
    let same = true;
    for (let k = 0; k < bytes.length && same; ++k) same = last.bytes[k] === bytes[k];
    if (same) return last.text;
  }
  const text = decoder.decode(bytes);
  lastTexts.set(input, { bytes: bytes.slice(), text });
  return text;
}

// Each control is written only where it changes: a drag step changes two texts, and every write costs the
// browser a new layout.
function showTexts() {
  const locked = !!core.fieldsLocked();  // an exercise keeps its construction
  const changed = [];  // set first, scrolled after
  inputs.forEach((input, i) => {
    if (input.tagName === 'SELECT') {
      if (input.disabled !== locked) input.disabled = locked;
      const choice = fieldText(input, i);
      if (input.value !== choice) input.value = choice;
      return;
    }
    const hidden = !core.shows(i);
    if (input.hidden !== hidden) input.hidden = hidden;
    if (input.id !== 'Y2') {
      if (input.readOnly !== locked) input.readOnly = locked;
      // An exercise's Tab goes from Start to the picture and the answers.
      const stop = locked ? -1 : 0;
      if (input.tabIndex !== stop) input.tabIndex = stop;
    }
    const text = fieldText(input, i);
    if (input.value !== text) {
      input.value = text;
      changed.push(input);
    }
  });
  // The panel's fold is no stop either while the fields are locked: Start, then the picture.
  const fold = document.getElementById('panel-fold');
  if (fold && fold.tabIndex !== (locked ? -1 : 0)) fold.tabIndex = locked ? -1 : 0;
  for (const input of changed) unscrolled.add(input);
  if (!(pointerDrags && core.dragging())) scrollTextsHome();
  showUsedFields();
}

// A text the program sets shows from its start. Scrolling needs the new layout, which a drag's step would
// make at once for each text: the texts a pointer's drag sets are scrolled when it ends, after one layout.
const unscrolled = new Set();
function scrollTextsHome() {
  for (const input of unscrolled) {
    if (document.activeElement !== input) input.setSelectionRange(0, 0);
    input.scrollLeft = 0;
  }
  unscrolled.clear();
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
  // The chosen transformation's stages: the buttons past its last are hidden.
  const count = core.stageCount();
  for (let k = 0; k <= MAX_STAGES; ++k) {
    const button = document.getElementById(`stage-${k}`);
    button.setAttribute('aria-pressed', String(k === stage));
    button.hidden = k > count;
    const name = out(core.stageName(k));
    if (button.title !== name) button.title = name;
  }
  numbers.selectedIndex = core.numbers();
  for (const button of toolButtons) button.disabled = !core.enabled(commands[button.dataset.command]);
  start.disabled = !core.enabled(commands.start);
  if (shown) {
    const text = out(core.stepsText());
    if (stepsText.textContent !== text) stepsText.textContent = text;
  }
  document.title = out(core.title());
}

// The address carries the construction and its view once a press drew: a link to it shows this.
function showAddress() {
  // During a drag or a pinch the address waits for the release: a browser's history is slow to write
  // each step.
  if (core.presses() === 0 || core.dragging() || core.pinching()) return;
  const link = out(core.link());
  if (core.linkRefused()) {
    linkStatus.textContent = out(core.linkRefusal());
    if (location.hash) history.replaceState(null, '', location.pathname + location.search);
  } else if (location.hash !== `#${link}`) {
    history.replaceState(null, '', `#${link}`);
  }
}

// A drag's or a pinch's steps are said once, as the gesture ends, not at each step.
let unsaid = false;
function sayPress() {
  unsaid = false;
  announce.textContent = out(core.announcement());
}

function paint() {
  const presses = core.presses();
  if (String(presses) !== picture.dataset.presses) unsaid = true;
  if (unsaid && !core.dragging() && !core.pinching()) sayPress();
  const at = core.pixels();
  // Straight from the core's memory: the view is made anew, as the memory may have grown.
  context.putImageData(new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, at, SIZE * SIZE * 4), SIZE, SIZE), 0, 0);
  // The description and the view's controls are told once a drag or a pinch ends: its steps change the
  // picture, and a pinch's the window, not what the controls offer.
  if (!core.dragging() && !core.pinching()) {
    showGestureDone();
  } else if (!steps.hidden) {
    const text = out(core.stepsText());
    if (stepsText.textContent !== text) stepsText.textContent = text;
  }
  if (presses > 0 && picture.dataset.presses === '0') performance.mark('tarvelo-first-picture');
  picture.dataset.presses = String(presses);
  showAddress();
  if (loupeAt) loupeFollows();
  if (fingerLast) showFingerMarks();
}

function showGestureDone() {
  picture.setAttribute('aria-label', out(core.description()));
  showView();
}

function showFault(report, detail, field) {
  document.getElementById('fault-text').textContent = report;
  document.getElementById('fault-detail').textContent = detail;
  focusAfter = field;
  if (!fault.open) fault.showModal();
}

let dragStepAsked = false;
function requestDragStep() {
  if (dragStepAsked) return;
  dragStepAsked = true;
  requestAnimationFrame(() => {
    dragStepAsked = false;
    show(core.dragStep());
  });
}

// What an event's outcome says, shown.
function show(bits) {
  if (bits & TEXTS) showTexts();
  if (bits & PICTURE) paint();
  // Moves faster than drawing make one press, drawn in the frame they come in: the browser hands moves over
  // before the frame's animation callbacks.
  if (bits & DRAG_STEP) requestDragStep();
  if (bits & CARRY_OUT) {
    const id = out(core.commandId(core.carryOut()));
    if (carryOut[id]) carryOut[id]();
  }
  if (bits & PRACTICE) showPractice();
  if (bits & ANNOUNCE) announce.textContent = out(core.announce());
  if (bits & REPORT) showFault(out(core.report()), out(core.detail()), core.focus());
}

// The program's own words on its keys and on itself.
function showInfo(title, text) {
  const info = document.getElementById('info');
  document.getElementById('info-title').textContent = title;
  document.getElementById('info-text').textContent = text;
  if (!info.open) info.showModal();
}
// TRANSLATORS: the title of the dialog that lists every key and gesture.
carryOut['keys-and-gestures'] = () => showInfo(tr('Keys and gestures'), out(core.keysAndGestures()));
// TRANSLATORS: the title of the dialog that says what the program is.
carryOut.about = () => showInfo(tr('About Tarvelo'), out(core.about()));
