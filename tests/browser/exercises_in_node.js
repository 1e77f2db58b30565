// The exercises the WebAssembly core makes, in Node: one JSON object a line, {"seed", "level", "texts"},
// for the numbers 0 .. COUNT-1 at every level, to hold against tarvelo-render --exercise 0 --count COUNT.
//   node exercises_in_node.js SITE_DIR/tarvelo-core.js COUNT
'use strict';
const path = require('path');
const TarveloCore = require(path.resolve(process.argv[2]));

(async () => {
  const count = Number(process.argv[3]);
  const core = await TarveloCore();
  const start = core.cwrap('tv_start_exercise', 'number', ['number', 'number', 'number', 'number']);
  // The number as the Practise panel hands it over: its text, on the heap.
  const at = core._malloc(32);
  const startNumber = (seed, level) => {
    const bytes = Buffer.from(String(seed));
    core.HEAPU8.set(bytes, at);
    start(at, bytes.length, level, 0);
  };
  const text = core.cwrap('tv_text', 'string', ['number']);
  const showSolution = core.cwrap('tv_show_solution', 'number', []);
  const name = core.cwrap('tv_field_name', 'string', ['number']);
  const fields = core.cwrap('tv_field_count', 'number', [])();
  const names = Array.from({ length: fields }, (_, i) => name(i));
  const lines = [];
  for (let level = 1; level <= 4; ++level) {
    for (let seed = 0; seed < count; ++seed) {
      startNumber(seed, level);
      showSolution();  // finding the axis, P and Q show only with the solution
      const texts = {};
      names.forEach((n, i) => { texts[n] = text(i); });
      lines.push(JSON.stringify({ seed, level, texts }));
    }
  }
  process.stdout.write(lines.join('\n') + '\n');
})();
