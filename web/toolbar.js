// The tools: one row of icon buttons in groups, each group a toolbar a single Tab stop whose arrows move
// between its buttons; the buttons the row has no room for leave it, least needed first, and More offers
// them as a menu. On a phone the panel's fields fold away. The buttons stay where the page wires them,
// so a command is always the button's own click.
'use strict';

const tools = document.getElementById('tools');
const toolsMore = document.getElementById('tools-more');
const toolsMenu = document.getElementById('tools-menu');
const toolGroups = Array.from(tools.querySelectorAll('[role="toolbar"]'));
const allTools = toolGroups.flatMap((group) => Array.from(group.querySelectorAll('button')));
// The first to leave a row too short, the last to stay.
const LEAVE_FIRST = ['CopyPicture', 'SavePicture', 'SaveConstruction', 'OpenConstruction', 'SetAsExercise',
  'ConstructionLines', 'EdgeLines', 'Labels', 'Steps', 'Snap', 'FullScreen', 'ResetView', 'Practise', 'Redo', 'Undo'];

function toolName(button) { return button.querySelector('.tool-name').textContent; }
function inRow(button) { return !button.classList.contains('overflowed'); }
function usable(button) { return inRow(button) && !button.disabled; }

// Each group's one Tab stop: the button last moved to while it can be used, else the group's first usable.
function rove(group) {
  const buttons = Array.from(group.querySelectorAll('button'));
  let current = buttons.find((button) => button.tabIndex === 0);
  if (!current || !usable(current)) current = buttons.find(usable) || null;
  for (const button of buttons) button.tabIndex = button === current ? 0 : -1;
}

function roveAll() { for (const group of toolGroups) rove(group); }

// As many buttons in the row as it holds; the rest, and More, where it holds not all.
function fitTools() {
  closeToolsMenu(false);
  for (const element of [...allTools, ...toolGroups]) element.classList.remove('overflowed');
  toolsMore.hidden = true;
  const fits = () => tools.scrollWidth <= tools.clientWidth;
  if (!fits()) {
    toolsMore.hidden = false;
    for (const id of LEAVE_FIRST) {
      const button = document.getElementById(id);
      button.classList.add('overflowed');
      const group = button.closest('[role="toolbar"]');
      if (!Array.from(group.querySelectorAll('button')).some(inRow)) group.classList.add('overflowed');
      if (fits()) break;
    }
  }
  tools.dataset.overflowed = String(allTools.filter((button) => !inRow(button)).length);
  roveAll();
}

// Left and Right move within a group, round its ends; Home and End go to them.
function moveInGroup(event) {
  const group = event.currentTarget;
  const buttons = Array.from(group.querySelectorAll('button')).filter(usable);
  const at = buttons.indexOf(document.activeElement);
  if (at < 0 || !buttons.length) return;
  const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: buttons.length - 1 }[event.key];
  if (to === undefined || event.ctrlKey || event.metaKey || event.altKey || event.shiftKey) return;
  event.preventDefault();
  event.stopPropagation();
  const next = buttons[(to + buttons.length) % buttons.length];
  for (const button of group.querySelectorAll('button')) button.tabIndex = button === next ? 0 : -1;
  next.focus();
}

// -- More: the buttons out of the row, in the row's order, each group apart, each as its button stands.

function toolsMenuItems() { return Array.from(toolsMenu.querySelectorAll('button')); }

function toolsMenuItem(button) {
  const item = document.createElement('button');
  item.type = 'button';
  item.dataset.for = button.id;
  item.append(button.querySelector('svg').cloneNode(true));
  const name = document.createElement('span');
  name.textContent = toolName(button);
  item.append(name);
  if (button.dataset.keys) {
    const kbd = document.createElement('kbd');
    kbd.textContent = button.dataset.keys;
    item.append(kbd);
    item.setAttribute('aria-keyshortcuts', button.getAttribute('aria-keyshortcuts'));
  }
  showToolsMenuItem(item, button);
  return item;
}

function showToolsMenuItem(item, button) {
  const pressed = button.getAttribute('aria-pressed');
  item.setAttribute('role', pressed === null ? 'menuitem' : 'menuitemcheckbox');
  if (pressed !== null) item.setAttribute('aria-checked', pressed);
  item.disabled = button.disabled;
}

function buildToolsMenu() {
  toolsMenu.replaceChildren();
  for (const group of toolGroups) {
    const out = Array.from(group.querySelectorAll('button')).filter((button) => !inRow(button));
    if (!out.length) continue;
    if (toolsMenu.childElementCount) {
      const line = document.createElement('li');
      line.setAttribute('role', 'separator');
      toolsMenu.append(line);
    }
    for (const button of out) {
      const entry = document.createElement('li');
      entry.setAttribute('role', 'none');
      entry.append(toolsMenuItem(button));
      toolsMenu.append(entry);
    }
  }
}

// Under More where the screen has room below it, else above; scrolled where the screen holds not all.
function placeToolsMenu() {
  const at = toolsMore.getBoundingClientRect();
  Object.assign(toolsMenu.style, { left: '0px', top: '0px', maxHeight: '' });  // measured at its own width
  const width = toolsMenu.offsetWidth, height = toolsMenu.offsetHeight;
  const below = innerHeight - at.bottom, above = at.top;
  const top = height <= below || below >= above ? at.bottom : Math.max(0, at.top - height);
  toolsMenu.style.left = `${Math.max(0, Math.min(at.right - width, innerWidth - width))}px`;
  toolsMenu.style.top = `${top}px`;
  toolsMenu.style.maxHeight = `${top >= at.bottom ? below : at.top}px`;
}

function focusToolsItem(which) {
  const items = toolsMenuItems().filter((item) => !item.disabled);
  if (!items.length) return;
  const at = items.indexOf(document.activeElement);
  const to = which === 'first' ? 0 : which === 'last' ? items.length - 1 : at + which;
  items[(to + items.length) % items.length].focus();
}

function openToolsMenu(which = 'first') {
  buildToolsMenu();
  toolsMenu.hidden = false;
  toolsMore.setAttribute('aria-expanded', 'true');
  placeToolsMenu();
  focusToolsItem(which);
  if (!toolsMenu.contains(document.activeElement)) toolsMenu.focus();
}

function closeToolsMenu(returnFocus = true) {
  if (toolsMenu.hidden) return;
  const had = toolsMenu.contains(document.activeElement);
  toolsMenu.hidden = true;
  toolsMore.setAttribute('aria-expanded', 'false');
  if (returnFocus && had) toolsMore.focus();
}

function wireToolsMenu() {
  toolsMenu.tabIndex = -1;
  toolsMore.addEventListener('click', () => (toolsMenu.hidden ? openToolsMenu() : closeToolsMenu()));
  toolsMore.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    event.stopPropagation();
    openToolsMenu(event.key === 'ArrowDown' ? 'first' : 'last');
  });
  toolsMenu.addEventListener('click', (event) => {
    const item = event.target.closest('button');
    if (!item || item.disabled) return;
    closeToolsMenu();
    document.getElementById(item.dataset.for).click();
  });
  toolsMenu.addEventListener('keydown', (event) => {
    const moves = { ArrowDown: 1, ArrowUp: -1, Home: 'first', End: 'last' };
    if (event.key in moves) {
      focusToolsItem(moves[event.key]);
    } else if (event.key === 'Escape') {
      closeToolsMenu();
    } else if (event.key === 'Tab') {
      closeToolsMenu(false);
      return;
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  });
  // A press anywhere else, or the focus gone elsewhere, closes it.
  document.addEventListener('pointerdown', (event) => {
    if (!toolsMenu.contains(event.target) && !toolsMore.contains(event.target)) closeToolsMenu(false);
  }, true);
  toolsMenu.addEventListener('focusout', (event) => {
    if (event.relatedTarget && !toolsMenu.contains(event.relatedTarget) && event.relatedTarget !== toolsMore) {
      closeToolsMenu(false);
    }
  });
}

// A button's state as the page sets it: its Tab stop follows, and an open menu shows it.
function followToolStates(changes) {
  const groups = new Set();
  for (const change of changes) {
    const group = change.target.closest('[role="toolbar"]');
    if (!group) continue;  // the menu's own items
    groups.add(group);
    const item = toolsMenu.querySelector(`[data-for="${change.target.id}"]`);
    if (item) showToolsMenuItem(item, change.target);
  }
  for (const group of groups) rove(group);
}

// -- The panel's fields folded away, and shown again; the picture takes the room they leave.

const panelFold = document.getElementById('panel-fold');

function foldPanel(folded) {
  document.getElementById('panel').classList.toggle('folded', folded);
  panelFold.setAttribute('aria-expanded', String(!folded));
  if (typeof fitPicture === 'function') fitPicture();
}

// Each button's tooltip is its name, where the page gives it no other (keys.js adds the keys).
function nameTools() {
  for (const button of allTools) if (!button.hasAttribute('data-tr-attr')) button.title = toolName(button);
}

function wireToolbar() {
  for (const group of toolGroups) group.addEventListener('keydown', moveInGroup);
  nameTools();
  wireToolsMenu();
  new MutationObserver(followToolStates).observe(tools, {
    subtree: true, attributes: true, attributeFilter: ['disabled', 'aria-pressed'],
  });
  new ResizeObserver(fitTools).observe(tools);
  fitTools();
  panelFold.addEventListener('click', () => foldPanel(panelFold.getAttribute('aria-expanded') === 'true'));
}

wireToolbar();
