// The scripts of replay_main.cpp through a page's core, WebAssembly in Node, driven through the C
// exports page.js calls: the same lines printed. The events and their arguments are events.def's.
//   node replay.js CORE_JS SCRIPT
'use strict';
const fs = require('fs');
const path = require('path');

const [coreFile, script, ...more] = process.argv.slice(2);
if (!script || more.length) {
  // Each script begins with a fresh core, as the native side.
  console.error('usage: node replay.js CORE_JS SCRIPT (one script per process)');
  process.exit(2);
}
const encoder = new TextEncoder(), decoder = new TextDecoder();

// events.def, as replay_main.cpp includes it.
const events = new Map();
for (const line of fs.readFileSync(path.join(__dirname, 'events.def'), 'utf8').split('\n')) {
  const m = /^EVENT\((\w+), "([^"]*)", "([^"]*)", (\w+)\)$/.exec(line);
  if (m) events.set(m[2], { args: m[3].split(' ').filter(Boolean), gives: m[4] });
}

class BadLine extends Error {}

function words(text) { return text.split(' ').filter(Boolean); }

// A script's bytes argument: \n \r \t \\ and \xHH, the rest as its UTF-8.
function unescaped(text) {
  const bytes = [];
  for (let i = 0; i < text.length; ++i) {
    if (text[i] !== '\\') {
      const cp = text.codePointAt(i);
      const ch = String.fromCodePoint(cp);
      bytes.push(...encoder.encode(ch));
      i += ch.length - 1;
      continue;
    }
    if (++i === text.length) throw new BadLine('a lone backslash');
    const c = text[i];
    if (c === 'n') bytes.push(10);
    else if (c === 'r') bytes.push(13);
    else if (c === 't') bytes.push(9);
    else if (c === '\\') bytes.push(92);
    else if (c === 'x') {
      const hex = text.slice(i + 1, i + 3);
      if (!/^[0-9a-fA-F]{2}$/.test(hex)) throw new BadLine('a \\x escape needs two hex digits');
      bytes.push(parseInt(hex, 16));
      i += 2;
    } else throw new BadLine('an unknown escape');
  }
  return Uint8Array.from(bytes);
}

// An event's arguments as events.def gives their kinds; `rest` is the line after the event's name.
function read(rest, kinds, fieldIndex, commandIndex) {
  const values = [], flags = new Set();
  for (const kind of kinds) {
    if (kind === 'text' || kind === 'bytes') {
      const text = rest === '' ? '' : rest.slice(1);
      values.push(kind === 'text' ? text : unescaped(text));
      rest = '';
      continue;
    }
    if (kind.startsWith('flags:')) {
      const allowed = kind.slice(6).split(',');
      for (const flag of words(rest)) {
        if (!allowed.includes(flag)) throw new BadLine(`no such flag: ${flag}`);
        flags.add(flag);
      }
      rest = '';
      continue;
    }
    if (rest.length < 2 || rest[0] !== ' ' || rest[1] === ' ') throw new BadLine('too few arguments');
    let end = rest.indexOf(' ', 1);
    if (end < 0) end = rest.length;
    const word = rest.slice(1, end);
    rest = rest.slice(end);
    if (kind === 'field' && !(word in fieldIndex)) throw new BadLine(`no such field: ${word}`);
    if (kind === 'command' && !(word in commandIndex)) throw new BadLine(`no such command: ${word}`);
    if (kind === 'int' && !/^[-+]?[0-9]+$/.test(word)) throw new BadLine(`not a number: ${word}`);
    if (kind === 'number' && Number.isNaN(Number(word))) throw new BadLine(`not a number: ${word}`);
    values.push(kind === 'int' || kind === 'number' ? Number(word) : word);
  }
  if (rest !== '') throw new BadLine('too many arguments');
  return { values, flags };
}

// 32-bit FNV-1a over red, green and blue, as the native side.
function digest(heap, at) {
  let h = 0x811c9dc5;
  for (let i = 0; i < 500 * 500 * 4; i += 4) {
    for (let c = 0; c < 3; ++c) h = Math.imul(h ^ heap[at + i + c], 0x01000193) >>> 0;
  }
  return h.toString(16);
}

// As the native side's: line breaks, backslashes and other control characters written out.
function escaped(text) {
  return text.replace(/[\\\n\x00-\x1f\x7f]/g, (c) => {
    if (c === '\\') return '\\\\';
    if (c === '\n') return '\\n';
    return `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`;
  });
}

require(path.resolve(coreFile))().then((m) => {
  const out = (pointer) => decoder.decode(m.HEAPU8.subarray(pointer, pointer + m._tv_out_length()));
  const withBytes = (bytes, call) => {
    const at = m._malloc(Math.max(1, bytes.length));
    m.HEAPU8.set(bytes, at);
    try { return call(at, bytes.length); } finally { m._free(at); }
  };
  const withText = (text, call) => withBytes(encoder.encode(text), call);
  const fieldIndex = {}, commandIndex = {}, commandIds = [];
  for (let i = 0; i < m._tv_field_count(); ++i) fieldIndex[out(m._tv_field_name(i))] = i;
  for (let i = 0; i < m._tv_command_count(); ++i) {
    commandIds.push(out(m._tv_command_id(i)));
    commandIndex[commandIds[i]] = i;
  }
  const pointer = (call, { values: [x, y], flags }) =>
    call(x, y, flags.has('touch') ? 1 : flags.has('pen') ? 2 : 0, flags.has('hover') ? 0 : 1, flags.has('shift') ? 1 : 0);
  const units = { pixel: 0, line: 1, angle: 2 };

  // Each event as page.js hands it to the core: the outcome's bits, or what the export returns.
  const handlers = {
    'set': ({ values: [field, text] }) => withText(text, (at, length) => m._tv_set_text(fieldIndex[field], at, length)),
    'leave': ({ values: [field] }) => m._tv_leave(fieldIndex[field]),
    'submit': ({ values: [field] }) => m._tv_submit(fieldIndex[field]),
    'do': ({ values: [id] }) => m._tv_do(commandIndex[id]),
    'down': (a) => pointer(m._tv_pointer_down, a),
    'move': (a) => pointer(m._tv_pointer_move, a),
    'up': (a) => pointer(m._tv_pointer_up, a),
    'step': () => m._tv_drag_step(),
    'readout': ({ values: [x, y] }) => {
      const cursor = m._tv_cursor(x, y);
      return `cursor=${cursor} readout=${escaped(out(m._tv_tooltip(x, y)))}`;
    },
    'cancel': () => m._tv_pointer_cancel(),
    'points-per-pixel': ({ values: [points] }) => m._tv_set_points_per_pixel(points),
    'long-press': ({ values: [x, y, ms] }) => m._tv_long_press(x, y, ms),
    'pinch-start': ({ values }) => m._tv_pinch_start(...values),
    'pinch-move': ({ values }) => m._tv_pinch_move(...values),
    'pinch-end': () => m._tv_pinch_end(),
    'key': ({ values: [key], flags }) => withText(key, (at, length) =>
      m._tv_picture_key(at, length, flags.has('ctrl') ? 1 : 0, flags.has('shift') ? 1 : 0, flags.has('alt') ? 1 : 0)),
    'wheel': ({ values: [x, y, delta, unit, time] }) => {
      if (!(unit in units)) throw new BadLine(`no such wheel unit: ${unit}`);
      return m._tv_wheel(x, y, delta, units[unit], time);
    },
    'stage': ({ values: [stage] }) => m._tv_set_stage(stage),
    'numbers': ({ values: [numbers] }) => m._tv_set_numbers(numbers),
    'steps-shown': ({ values: [shown] }) => m._tv_set_steps_shown(shown),
    'full-screen': ({ values: [full] }) => m._tv_set_full_screen(full),
    'worksheet': ({ values: [blank] }) => m._tv_worksheet(blank),
    'link': ({ values: [fragment] }) => withText(fragment, (at, length) => m._tv_open_link(at, length)),
    'open': ({ values: [name, bytes] }) => withText(name, (nameAt, nameLength) =>
      withBytes(bytes, (at, length) => m._tv_open_construction(at, length, nameAt, nameLength))),
    'saved': ({ values: [name] }) => withText(name, (at, length) => m._tv_saved_construction(at, length)),
    'exercise': ({ values: [level, random, number] }) =>
      withText(number, (at, length) => m._tv_start_exercise(at, length, level, random)),
    'answer': ({ values: [handle, coordinate, text] }) =>
      withText(text, (at, length) => m._tv_type_answer(handle, coordinate, at, length)),
    'check': () => m._tv_check_exercise(),
    'solution': () => m._tv_show_solution(),
    'next': () => m._tv_next_exercise(),
    'end': () => m._tv_end_exercise(),
  };
  const missing = [...events.keys()].filter((name) => !(name in handlers));
  const extra = Object.keys(handlers).filter((name) => !events.has(name));
  if (missing.length || extra.length) {
    console.error(`replay.js: events.def and the handlers differ: missing ${missing}, not in the table ${extra}`);
    process.exit(2);
  }

  function answer(bits, gives) {
    if (gives === 'none') return '  -> none';
    if (gives === 'held') return `  -> held=${bits}`;
    if (gives === 'readout') return `  -> ${bits}`;
    if (gives === 'sheet') {
      const pixels = m._tv_worksheet_pixels();
      return `  -> sheet picture=${digest(m.HEAPU8, pixels)} text=${escaped(out(m._tv_worksheet_text()))}` +
        ` steps=${escaped(out(m._tv_worksheet_steps()))}`;
    }
    // What a bit says and the outcome kept beside it, as page.js reads them.
    const report = bits & 4 ? out(m._tv_report()) : '';
    const detail = out(m._tv_detail());
    const focus = m._tv_focus() >= 0 ? out(m._tv_field_name(m._tv_focus())) : '-';
    const carry = m._tv_carry_out() >= 0 ? commandIds[m._tv_carry_out()] : '-';
    const announce = bits & 64 ? out(m._tv_announce()) : '';
    return `  -> ${bits & 1 ? 'texts ' : ''}${bits & 2 ? 'picture ' : ''}${bits & 8 ? 'step ' : ''}` +
      `${bits & 256 ? 'practice ' : ''}${gives === 'refused' ? `refused=${bits & 32 ? 1 : 0} ` : ''}` +
      `${gives === 'key' ? `takes=${bits & 128 ? 1 : 0} ` : ''}report=${escaped(report)} detail=${escaped(detail)} ` +
      `focus=${focus} carry=${carry} announce=${escaped(announce)}`;
  }

  // A text the core writes, or the report of its refusal (read at once: the next call may change it).
  // A refusal's reason: the link's own (tv_link_refusal), a file's the report's.
  function orRefusal(text, refused, reason = m._tv_report) {
    return refused ? `refused: ${escaped(out(reason()))}` : escaped(text);
  }

  const last = new Map();
  const lines = [`== ${path.basename(script)}`];
  const part = (name, value) => {
    if (last.get(name) === value) return;
    last.set(name, value);
    lines.push(`  ${name}: ${value}`);
  };
  function state() {
    const texts = [];
    for (let i = 0; i < m._tv_field_count(); ++i) texts.push(`${out(m._tv_field_name(i))}=${escaped(out(m._tv_text(i)))}`);
    part('texts', texts.join(' '));
    const pixels = m._tv_pixels();  // before the heap is read: making them may grow it
    const picture = digest(m.HEAPU8, pixels);
    part('shown', `presses=${m._tv_presses()} picture=${picture} dragging=${m._tv_dragging()} ` +
      `pinching=${m._tv_pinching()} locked=${m._tv_fields_locked()}`);
    let commands = '';
    for (let i = 0; i < m._tv_command_count(); ++i) commands += String(m._tv_enabled(i) + 2 * m._tv_checked(i));
    part('commands', commands);
    part('practice', escaped(out(m._tv_practice())));
    part('announcement', escaped(out(m._tv_announcement())));
    part('description', escaped(out(m._tv_description())));
    part('coordinates', escaped(out(m._tv_coordinates())));
    part('steps', m._tv_steps_shown() ? escaped(out(m._tv_steps_text())) : '-');
    const link = out(m._tv_link());
    part('link', orRefusal(link, m._tv_link_refused(), m._tv_link_refusal));
    const file = out(m._tv_construction());
    part('file', orRefusal(file, file === ''));
    part('lesson', `${escaped(out(m._tv_title()))} | ${escaped(out(m._tv_construction_name()))} | ` +
      escaped(out(m._tv_picture_name())));
  }

  let number = 0;
  for (const line of fs.readFileSync(script, 'utf8').split('\n')) {
    ++number;
    if (line === '' || line.startsWith('#')) continue;
    const verb = line.split(' ')[0];
    try {
      const event = events.get(verb);
      if (!event) throw new BadLine(`unknown event '${verb}'`);
      const bits = handlers[verb](read(line.slice(verb.length), event.args, fieldIndex, commandIndex));
      lines.push(line);
      lines.push(answer(bits, event.gives));
      state();
    } catch (e) {
      if (!(e instanceof BadLine)) throw e;
      console.error(`replay.js: ${script}:${number}: ${e.message}`);
      process.exit(2);
    }
  }
  process.stdout.write(lines.join('\n') + '\n');
});
