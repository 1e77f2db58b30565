// The picture's menu: its entries and their keys from the core's table, each entry a command of the
// core's, offered and checked as the core says.
'use strict';

const menu = document.getElementById('menu');

function run(command) { show(core.do(command)); }

function menuItems() { return Array.from(menu.querySelectorAll('button')); }

function showMenuStates() {
  for (const item of menu.querySelectorAll('button')) {
    const command = Number(item.dataset.command);
    item.disabled = !core.enabled(command);
    if (item.getAttribute('role') !== 'menuitem') item.setAttribute('aria-checked', String(!!core.checked(command)));
  }
}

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
    const role = core.commandRadio(command) ? 'menuitemradio' : core.commandCheckable(command) ? 'menuitemcheckbox' : 'menuitem';
    button.setAttribute('role', role);
    button.dataset.command = String(command);
    button.dataset.action = out(core.commandId(command));
    button.append(out(core.commandMenuLabel(command)));
    const keys = out(core.commandButtonKeys(command)).split(', ')[0];  // the page's own keys
    if (keys) {
      const kbd = document.createElement('kbd');
      kbd.textContent = keys;
      button.append(kbd);
    }
    item.append(button);
    menu.append(item);
  }
}

// A menu a finger opened by holding waits for a new press or a key before it chooses: the lift of the
// finger that opened it, and the click a browser makes of it, choose nothing.
let menuArmed = true;

function openMenu(x, y, byHold = false) {
  showMenuStates();
  menuArmed = !byHold;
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

function wireMenu() {
  picture.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    // A finger's or a pen's hold is the core's to judge (pointer.js asks it): the browser's own would
    // open the menu over a drag. A pen's button still opens it.
    if (event.pointerType === 'touch' || (event.pointerType === 'pen' && event.button !== 2) ||
        (event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents)) return;
    const box = picture.getBoundingClientRect();
    const fromKeyboard = event.button !== 2 || (event.clientX === 0 && event.clientY === 0);
    openMenu(fromKeyboard ? box.left + 8 : event.clientX, fromKeyboard ? box.top + 8 : event.clientY);
  });
  menu.addEventListener('pointerdown', () => { menuArmed = true; });
  menu.addEventListener('click', (event) => {
    const item = event.target.closest('button');
    if (!item || item.disabled || !menuArmed) return;
    closeMenu(true);
    run(Number(item.dataset.command));
  });
  menu.addEventListener('keydown', (event) => {
    menuArmed = true;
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
}
