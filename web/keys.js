// The keys: each handed to the core with where the focus is; the core says what the picture did with it,
// whether the page keeps it from anyone else, and the command to run. The toolbar's buttons name their
// keys from the core's table.
'use strict';

function keyName(event) {
  return event.key.length === 1 ? event.key.toLowerCase() : event.key;
}

function wireKeys() {
  document.addEventListener('keydown', (event) => {
    if (fault.open || document.getElementById('info').open || !menu.hidden) return;
    const ctrl = event.ctrlKey || event.metaKey ? 1 : 0, shift = event.shiftKey ? 1 : 0, alt = event.altKey ? 1 : 0;
    const where = event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement ? IN_FIELD
      : event.target === picture ? IN_PICTURE : steps.contains(event.target) ? IN_STEPS : ELSEWHERE;
    const bits = withText(keyName(event), core.maxKeyBytes(), (at, length) => core.key(at, length, ctrl, shift, alt, where));
    show(bits & ~TAKEN);
    if (!(bits & TAKEN)) return;
    event.preventDefault();
    const command = core.keyCommand();
    if (command >= 0) run(command);
  });
}

// Each button names its keys, as the core gives them for the page.
function nameButtonKeys() {
  for (const button of toolButtons) {
    const keys = out(core.commandButtonKeys(commands[button.dataset.command])).split(', ').filter((k) => k);
    if (!keys.length) continue;
    // TRANSLATORS: between a button's keys, as in "Ctrl+Y or Ctrl+Shift+Z".
    button.dataset.keys = keys.join(tr(' or '));
    // TRANSLATORS: a toolbar button's tooltip: its name and its keys, as in "Undo (Ctrl+Z)".
    button.title = format(tr('{name} ({keys})'), { name: button.textContent, keys: button.dataset.keys });
    button.setAttribute('aria-keyshortcuts', keys.map((k) => k.replace('Ctrl', 'Control')).join(' '));
  }
}
