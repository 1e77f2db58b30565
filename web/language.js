// The page in its language: the core chooses which (the user's kept choice, else a link's lang=, else the
// browser's), translates with the chosen language's catalogue, and the page's own texts come from it:
// the HTML's marked texts (data-tr: the element's text; data-tr-attr: the attributes named) and the
// scripts' (tr, trc, trn). Only the chosen language's catalogue is loaded, as a script (lang-CODE.js),
// which works from disk too. In English nothing of the page is touched.
'use strict';

const LANGUAGE_KEY = 'tarvelo.language';
const MAX_CODE_BYTES = 64;
let language = 'en';  // the catalogues' form: "de", "pt_BR"

// A message in the language; its English text where the language is English or the core not there yet.
function tr(text) {
  if (language === 'en' || !core) return text;
  return withText(text, core.maxMessageBytes(), (at, length) => out(core.tr(at, length))) || text;
}

// The same for a message with a context: the same English words in another role.
function trc(context, text) {
  if (language === 'en' || !core) return text;
  const limit = core.maxMessageBytes();
  return withText(context, limit, (contextAt, contextLength) =>
    withText(text, limit, (at, length) => out(core.trc(contextAt, contextLength, at, length)))) || text;
}

// The form of a message for the count n: the language's own forms.
function trn(singular, plural, n) {
  if (language === 'en' || !core) return n === 1 ? singular : plural;
  const limit = core.maxMessageBytes();
  return withText(singular, limit, (oneAt, oneLength) =>
    withText(plural, limit, (at, length) => out(core.trn(oneAt, oneLength, at, length, n)))) ||
    (n === 1 ? singular : plural);
}

// A message's placeholders, {name}, filled in; any other brace stays.
function format(pattern, values) {
  return pattern.replace(/\{([a-z][a-z0-9_]*)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}

// -- the page's HTML: its English texts kept, by element, the first time they are translated

const collapse = (text) => text.replace(/\s+/g, ' ').trim();
const englishTexts = new Map();

function translateHtml() {
  for (const element of document.querySelectorAll('[data-tr], [data-tr-attr]')) {
    let english = englishTexts.get(element);
    if (!english) {
      if (language === 'en') continue;  // never translated: as the page is written
      english = { text: 'tr' in element.dataset ? element.textContent : null, attributes: [] };
      for (const name of (element.dataset.trAttr || '').split(' ').filter((n) => n)) {
        if (element.hasAttribute(name)) english.attributes.push([name, element.getAttribute(name)]);
      }
      englishTexts.set(element, english);
    }
    const context = element.dataset.trContext;
    const say = (text) => (language === 'en' ? text
      : context === undefined ? tr(collapse(text)) : trc(context, collapse(text)));
    if (english.text !== null) {
      const text = say(english.text);
      if (element.textContent !== text) element.textContent = text;
    }
    for (const [name, value] of english.attributes) {
      const text = say(value);
      if (element.getAttribute(name) !== text) element.setAttribute(name, text);
    }
  }
}

// -- the catalogues: each language's a script that hands its bytes over, loaded once when first chosen

const catalogues = {};  // by code: the catalogue's bytes, or the promise of them while its script loads
const catalogueWaits = {};

// Called by lang-CODE.js with the catalogue's bytes in base64.
// eslint-disable-next-line no-unused-vars
function tarveloCatalogue(code, base64) {
  if (catalogueWaits[code]) catalogueWaits[code](Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
}

function catalogueOf(code) {
  if (!catalogues[code]) {
    catalogues[code] = new Promise((resolve, reject) => {
      catalogueWaits[code] = resolve;
      const script = document.createElement('script');
      script.src = `lang-${code}.js`;
      script.onload = () => script.remove();
      script.onerror = () => {
        script.remove();
        delete catalogues[code];
        reject(new Error(`no catalogue of ${code}`));
      };
      document.head.append(script);
    });
  }
  return catalogues[code];
}

// Speaks the language of the code, or English; a catalogue that fails to load or to read leaves the
// language as it was. The last choice made wins over one still loading.
let languageAsked = 0;
function useLanguage(code) {
  const asked = ++languageAsked;
  if (code === 'en') {
    core.useEnglish();
    language = 'en';
    return Promise.resolve(true);
  }
  return catalogueOf(code).then((bytes) => {
    if (asked !== languageAsked) return false;
    const taken = withText(code, MAX_CODE_BYTES, (codeAt, codeLength) =>
      withBytes(bytes, core.maxCatalogueBytes(), (at, length) => core.useCatalogue(codeAt, codeLength, at, length)));
    if (taken) language = out(core.language());
    return !!taken;
  }, () => false);
}

function keptLanguage() {
  try { return localStorage.getItem(LANGUAGE_KEY) || ''; } catch (e) { return ''; }
}

// A link's lang=, in the address's query or its fragment.
function linkLanguage() {
  return new URLSearchParams(location.search).get('lang') || new URLSearchParams(location.hash.slice(1)).get('lang') || '';
}

// The language to speak as the page opens, as the core chooses it.
function languageToUse() {
  const wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
    .join(' ');
  const available = LANGUAGES.map(([code]) => code).join(' ');
  const limit = core.maxMessageBytes();
  return withText(keptLanguage(), MAX_CODE_BYTES, (keptAt, keptLength) =>
    withText(linkLanguage(), MAX_CODE_BYTES, (linkAt, linkLength) =>
      withText(wanted, limit, (wantedAt, wantedLength) =>
        withText(available, limit, (at, length) =>
          out(core.languageToUse(keptAt, keptLength, linkAt, linkLength, wantedAt, wantedLength, at, length))))));
}

// The document's language as BCP 47 has it: "pt-BR".
function showLanguage() {
  const tag = language.replace(/_/g, '-');
  if (document.documentElement.lang !== tag) document.documentElement.lang = tag;
  const choice = document.getElementById('language');
  if (choice.value !== language) choice.value = language;
}

// As the page starts: the language chosen, its catalogue loaded, before any text is made.
function startLanguage() {
  const code = languageToUse();
  return code === 'en' ? null : useLanguage(code);
}

// -- room for longer words: the panel keeps its designed places, and a text whose words need more room
// than its place has is set smaller, as far as it must (in English only the transformation's label,
// beside its choice, ever needs it, where the panel is narrow).

const MIN_PANEL_FONT = 7;  // CSS pixels

function panelRoom(element, box, others) {
  let right = panel.getBoundingClientRect().right - 3;
  for (const other of others) {
    if (other === element || other.hidden || other.offsetParent === null) continue;
    const at = other.getBoundingClientRect();
    if (at.left > box.left + 1 && at.top < box.bottom - 1 && at.bottom > box.top + 1) right = Math.min(right, at.left - 3);
  }
  return right - box.left;
}

function fitPanelTexts() {
  const texts = Array.from(panel.querySelectorAll('.label[data-tr], button [data-tr], button[data-tr]'));
  for (const element of texts) {
    if (!element.style.fontSize) continue;
    element.style.removeProperty('font-size');
    if (element.getAttribute('style') === '') element.removeAttribute('style');
  }
  const others = Array.from(panel.children);
  for (const element of texts) {
    if (element.hidden || element.offsetParent === null) continue;
    const button = element.closest('button');
    const overflows = () => (button ? button.scrollWidth > button.clientWidth
      : element.getBoundingClientRect().width > panelRoom(element, element.getBoundingClientRect(), others));
    let size = parseFloat(getComputedStyle(element).fontSize);
    while (overflows() && size > MIN_PANEL_FONT) {
      size -= 0.5;
      element.style.fontSize = `${size}px`;
    }
  }
}

// The page's texts anew in the language: the HTML's, and everything the core gave in the one before.
function relabel() {
  showLanguage();
  translateHtml();
  inputs.forEach((input, i) => {
    if (input.tagName === 'SELECT') {
      for (const option of input.options) {
        const command = commands[`transform-${option.value}`];
        if (command !== undefined) option.textContent = out(core.commandLabel(command));
      }
    } else {
      input.setAttribute('aria-label', out(core.fieldLabel(i)));
    }
  });
  menu.replaceChildren();
  buildMenu();
  nameTools();
  nameButtonKeys();
  showTexts();
  showView();
  if (core.presses() > 0) picture.setAttribute('aria-label', out(core.description()));
  if (!practise.hidden) showPractice();
  fitPanelTexts();
  fitTools();
  fitPicture();
}

// The choice of language: English and each the site carries, by its own name; kept between visits.
function wireLanguage() {
  const choice = document.getElementById('language');
  for (const [code, name] of [['en', 'English'], ...LANGUAGES]) {
    const option = document.createElement('option');
    option.value = code;
    option.textContent = name;
    option.lang = code.replace(/_/g, '-');
    choice.append(option);
  }
  choice.value = language;
  document.getElementById('language-row').hidden = LANGUAGES.length === 0;
  // A label the chosen transformation shows is fitted as it comes.
  new MutationObserver(fitPanelTexts)
    .observe(panel, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
  choice.addEventListener('change', () => {
    const code = choice.value;
    try { localStorage.setItem(LANGUAGE_KEY, code); } catch (e) { /* not kept */ }
    useLanguage(code).then((taken) => {
      if (taken) relabel(); else showLanguage();
    });
  });
}
