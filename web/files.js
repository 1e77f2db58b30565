// What goes in and out of the page: construction files opened from the picker or a drop and saved as
// downloads, the picture downloaded and copied, the worksheet printed, and the address's link opened.
'use strict';

const openFile = document.getElementById('open-file');

// A download under the file name the core proposes for it.
function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

carryOut['save-picture'] = () => {
  const name = out(core.pictureFileName());
  picture.toBlob((blob) => download(blob, name), 'image/png');
};
carryOut['save-construction'] = () => {
  const text = out(core.construction());
  if (!text) {
    showFault(out(core.report()), '', -1);
    return;
  }
  download(new Blob([encoder.encode(text)], { type: 'application/x-tarvelo' }), out(core.constructionFileName()));
  const path = out(core.constructionName());
  withText(path, core.maxFileNameBytes(), (at, length) => core.savedConstruction(at, length));
  showView();
};
carryOut['open-construction'] = () => openFile.click();

// The worksheet: the core's, with or without the mirror image, put where the print stylesheet shows it.
let blankSheet = false;
function fillSheet(blank) {
  core.worksheet(blank ? 1 : 0);
  const bytes = new Uint8ClampedArray(module.HEAPU8.buffer, core.worksheetPixels(), SIZE * SIZE * 4);
  document.getElementById('sheet-picture').getContext('2d', { alpha: false })
    .putImageData(new ImageData(new Uint8ClampedArray(bytes), SIZE, SIZE), 0, 0);
  document.getElementById('sheet-text').textContent = out(core.worksheetText());
  document.getElementById('sheet-steps').textContent = out(core.worksheetSteps());
  document.getElementById('sheet-title').textContent = out(core.worksheetTitle());
  const task = document.getElementById('sheet-instruction');
  task.textContent = out(core.worksheetInstruction());
  task.hidden = task.textContent === '';
}
function printSheet(blank) {
  blankSheet = blank;  // until the print is done: the browser asks for the sheet again before it prints
  fillSheet(blank);
  window.print();
}
carryOut.print = () => printSheet(false);
carryOut['print-blank'] = () => printSheet(true);
// The browser's own Print also prints the worksheet.
addEventListener('beforeprint', () => { if (core && core.presses() > 0) fillSheet(blankSheet); });
addEventListener('afterprint', () => { blankSheet = false; });

// A construction file chosen or dropped: one too large is refused by its size, unread.
function openConstruction(file) {
  const name = file.name || 'construction.tarvelo';
  const limit = core.maxConstructionBytes();
  const open = (bytes) => withText(name, core.maxFileNameBytes(), (nameAt, nameLength) =>
    withBytes(bytes, limit, (at, length) => core.openConstruction(at, length, nameAt, nameLength)));
  if (file.size > limit) {
    show(withText(name, core.maxFileNameBytes(), (nameAt, nameLength) => core.openConstruction(0, file.size, nameAt, nameLength)));
    return;
  }
  file.arrayBuffer().then((buffer) => {
    linkStatus.textContent = '';
    show(open(new Uint8Array(buffer)));
  }, () => {});
}

function copyText(text) {
  if (text && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
}
carryOut['copy-picture'] = () => {
  if (!navigator.clipboard || typeof ClipboardItem === 'undefined') return;
  const png = new Promise((resolve) => picture.toBlob(resolve, 'image/png'));
  navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch(() => {});
};
carryOut['copy-coordinates'] = () => copyText(out(core.coordinates()));

function openFromAddress() {
  const fragment = location.hash.slice(1);
  const bits = withText(fragment, core.maxLinkBytes(), (at, length) => core.openLink(at, length));
  if (bits & REFUSED) {
    linkStatus.textContent = out(core.report());
    return;
  }
  if (bits) linkStatus.textContent = '';
  show(bits);
}

function wireFiles() {
  addEventListener('hashchange', openFromAddress);
  openFile.addEventListener('change', () => {
    if (openFile.files.length) openConstruction(openFile.files[0]);
    openFile.value = '';
  });
  document.getElementById('copy-steps-text').addEventListener('click', () => copyText(out(core.stepsText())));
  document.getElementById('copy-steps-latex').addEventListener('click', () => copyText(out(core.stepsLatex())));
  // A construction dropped anywhere on the page is opened; nothing else dropped is taken.
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', (event) => {
    if (!event.dataTransfer || !event.dataTransfer.files.length) return;
    event.preventDefault();
    openConstruction(event.dataTransfer.files[0]);
  });
}
