// The keys: each handed to the core with where the focus is, first as the picture's own key, then as a
// command's; the toolbar's buttons name their keys from the core's table.
'use strict';

function keyName(event) {
  return event.key.length === 1 ? event.key.toLowerCase() : event.key;
}

function wireKeys() {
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
}

// Each button names its keys, from the program's table.
function nameButtonKeys() {
  for (const button of toolButtons) {
    const keys = out(core.commandKeys(commands[button.dataset.command])).split(', ').filter((k) => k !== 'F11');
    if (button.dataset.command === 'full-screen') keys.push('F');
    if (!keys.length) continue;
    button.title = `${button.textContent} (${keys.join(' or ')})`;
    button.setAttribute('aria-keyshortcuts', keys.map((k) => k.replace('Ctrl', 'Control')).join(' '));
  }
}
