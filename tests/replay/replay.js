// The scripts of replay_main.cpp through the page's core, WebAssembly in Node: the same lines printed.
//   node replay.js SITE_DIR SCRIPT...
'use strict';
const fs = require('fs');
const path = require('path');

const [site, ...scripts] = process.argv.slice(2);
const TarveloCore = require(path.resolve(site, 'tarvelo-core.js'));
const encoder = new TextEncoder(), decoder = new TextDecoder();

function digest(heap, at) {
  // 32-bit FNV-1a over red, green and blue, as the native side.
  let h = 0x811c9dc5;
  for (let i = 0; i < 500 * 500 * 4; i += 4) {
    for (let c = 0; c < 3; ++c) h = Math.imul(h ^ heap[at + i + c], 0x01000193) >>> 0;
  }
  return h.toString(16);
}

TarveloCore().then((m) => {
  const out = (pointer) => decoder.decode(m.HEAPU8.subarray(pointer, pointer + m._tv_out_length()));
  const withText = (text, call) => {
    const bytes = encoder.encode(text);
    const at = m._malloc(Math.max(1, bytes.length));
    m.HEAPU8.set(bytes, at);
    try { return call(at, bytes.length); } finally { m._free(at); }
  };
  const fieldIndex = {}, commandIndex = {};
  for (let i = 0; i < m._tv_field_count(); ++i) fieldIndex[out(m._tv_field_name(i))] = i;
  for (let i = 0; i < m._tv_command_count(); ++i) commandIndex[out(m._tv_command_id(i))] = i;
  const escaped = (t) => t.replace(/\\/g, '\\\\').replace(/\n/g, '\\n');
  let first = true;
  const lines = [];
  for (const script of scripts) {
    if (!first) {
      // Each script begins with a fresh core, as the native side.
      console.error('replay.js: one script per process');
      process.exit(2);
    }
    first = false;
    lines.push(`== ${path.basename(script)}`);
    for (const line of fs.readFileSync(script, 'utf8').split('\n')) {
      if (line === '' || line.startsWith('#')) continue;
      const words = line.split(' ');
      const verb = words[0];
      const n = (i) => Number(words[i]);
      const shift = words[3] === 'shift' ? 1 : 0;
      let bits = 0;
      if (verb === 'set') {
        const text = line.slice(line.indexOf(' ', 4) + 1);
        const field = fieldIndex[words[1]];
        withText(line.split(' ').length > 2 ? text : '', (at, length) => m._tv_set_text(field, at, length));
        bits = 0;
      } else if (verb === 'leave') bits = m._tv_leave(fieldIndex[words[1]]);
      else if (verb === 'submit') bits = m._tv_submit(fieldIndex[words[1]]);
      else if (verb === 'do') bits = m._tv_do(commandIndex[words[1]]);
      else if (verb === 'down') bits = m._tv_pointer_down(n(1), n(2), 0, 1, shift);
      else if (verb === 'move') bits = m._tv_pointer_move(n(1), n(2), 0, 1, shift);
      else if (verb === 'step') bits = m._tv_drag_step();
      else if (verb === 'up') bits = m._tv_pointer_up(n(1), n(2), 0, 1, shift);
      else if (verb === 'cancel') bits = m._tv_pointer_cancel();
      else if (verb === 'escape') bits = withText('Escape', (at, length) => m._tv_picture_key(at, length, 0, 0, 0));
      else if (verb === 'wheel') bits = m._tv_wheel(n(1), n(2), n(3), words[4] === 'line' ? 1 : 0, n(5));
      else if (verb === 'link') bits = withText(words[1] || '', (at, length) => m._tv_open_link(at, length));
      else {
        console.error(`replay.js: unknown event '${verb}'`);
        process.exit(2);
      }
      const report = bits & 4 ? out(m._tv_report()) : '';
      const detail = bits & 4 ? out(m._tv_detail()) : '';
      const focus = bits & 4 && m._tv_focus() >= 0 ? out(m._tv_field_name(m._tv_focus())) : '-';
      lines.push(line);
      lines.push(`  -> ${bits & 1 ? 'texts ' : ''}${bits & 2 ? 'picture ' : ''}${bits & 8 ? 'step ' : ''}` +
        `report=${escaped(report)} detail=${escaped(detail)} focus=${focus}`);
      let texts = '  texts';
      for (let i = 0; i < m._tv_field_count(); ++i) texts += ` ${out(m._tv_field_name(i))}=${out(m._tv_text(i))}`;
      lines.push(texts);
      lines.push(`  presses=${m._tv_presses()} picture=${digest(m.HEAPU8, m._tv_pixels())}`);
    }
  }
  process.stdout.write(lines.join('\n') + '\n');
});
