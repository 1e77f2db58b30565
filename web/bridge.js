// The bridge to the program's interaction core (tarvelo-core.js, the C++ core as WebAssembly): the core
// loaded, its C functions bound by the list the build makes from web/page.cpp (core-functions.js), and
// texts carried across, through the heap with their length checked first.
//
// The page's scripts are classic scripts, so that the page also opens straight from disk: they share the
// page's global scope and run in the order index.html lists them. Each declares at its top level what
// the others use.
'use strict';

const SIZE = 500;
// The bits of an outcome (web/page.cpp).
const TEXTS = 1, PICTURE = 2, REPORT = 4, DRAG_STEP = 8, CARRY_OUT = 16, REFUSED = 32, ANNOUNCE = 64, TAKEN = 128,
  PRACTICE = 256;
// Where the focus is when a key comes.
const IN_PICTURE = 1, IN_FIELD = 2, IN_STEPS = 4, ELSEWHERE = 8;
// Why the focus left a field.
const TO_ANOTHER_CONTROL = 0, WINDOW_DEACTIVATED = 1, POPUP = 2, FAULT_DIALOG = 3;
const encoder = new TextEncoder();
const decoder = new TextDecoder();
let core = null;
let module = null;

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

// The core's functions by the list page.cpp exports, each named as the scripts call it: tv_set_text as
// core.setText. Every argument and result is a number (a pointer, a length, an int or a double).
function connect(m) {
  module = m;
  const functions = {};
  for (const [name, result, parameters] of CORE_FUNCTIONS) {
    if (typeof m[`_${name}`] !== 'function') throw new Error(`its core has no ${name}`);
    const call = name.slice(3).replace(/_([a-z0-9])/g, (_, letter) => letter.toUpperCase());
    functions[call] = m.cwrap(name, result === 'void' ? null : 'number', parameters.map(() => 'number'));
  }
  core = functions;
}
