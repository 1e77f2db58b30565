// Practise: the exercise of a number and a level; its answer typed here or dragged on the picture, each
// following the other, and checked by the core. The panel shows the core's exercise as it stands.
'use strict';

const practise = document.getElementById('practise');
const practiseLevel = document.getElementById('practise-level');
const answers = ['A1x', 'A1y', 'B1x', 'B1y', 'C1x', 'C1y'].map((id) => document.getElementById(`answer-${id}`));

// The Practise panel as the core's exercise stands: shown while one runs.
function showPractice() {
  const state = JSON.parse(out(core.practice()));
  practise.hidden = !state.active;
  document.getElementById('Practise').setAttribute('aria-pressed', String(state.active));
  if (!state.active) return;
  practiseLevel.value = String(state.level);
  document.getElementById('practise-seed').value = state.generated ? state.seed : '';
  document.getElementById('practise-task').textContent = state.task;
  for (let i = 0; i < 3; ++i) {
    const shown = i < state.names.length;
    const row = document.getElementById(`answer-row-${i}`);
    row.hidden = !shown;
    if (!shown) continue;
    document.getElementById(`answer-name-${i}`).textContent = `${state.names[i]} =`;
    for (let j = 0; j < 2; ++j) {
      const answer = answers[2 * i + j];
      answer.setAttribute('aria-label', `${state.names[i]}, ${j ? 'y' : 'x'}`);
      if (answer.value !== state.answers[i][j]) answer.value = state.answers[i][j];
    }
  }
  document.getElementById('practise-next').disabled = !state.generated;
  const verdict = document.getElementById('verdict');
  if (verdict.textContent !== state.verdict) verdict.textContent = state.verdict;
  document.getElementById('practise-score').textContent = state.score;
}

carryOut.practise = () => document.getElementById('Practise').click();

function wirePractice() {
  const practiseButton = document.getElementById('Practise');
  const seedInput = document.getElementById('practise-seed');
  // The controls' number and level, and a whole number the page draws for where none is typed.
  const withControls = (call) => {
    const random = Math.floor(Math.random() * 2 ** 32);
    return withText(seedInput.value, core.maxPractiseText(), (at, length) => call(at, length, Number(practiseLevel.value), random));
  };
  const startExercise = () => show(withControls(core.startExercise));
  // Practise: an exercise begins where none runs; one that runs goes on (End ends it).
  practiseButton.addEventListener('click', () => {
    const began = practise.hidden;
    show(withControls(core.practise));
    if (began && !practise.hidden) answers[0].focus();
  });
  document.getElementById('practise-new').addEventListener('click', () => {
    seedInput.value = '';
    startExercise();
  });
  practiseLevel.addEventListener('change', startExercise);
  seedInput.addEventListener('change', startExercise);
  answers.forEach((answer, k) => {
    answer.maxLength = core.maxPractiseText();
    answer.addEventListener('input', () => {
      show(withText(answer.value, core.maxAnswerBytes(), (at, length) => core.typeAnswer(k >> 1, k & 1, at, length)));
    });
  });
  document.getElementById('Check').addEventListener('click', () => show(core.checkExercise()));
  document.getElementById('practise-solution').addEventListener('click', () => show(core.showSolution()));
  document.getElementById('practise-next').addEventListener('click', () => show(core.nextExercise()));
  document.getElementById('practise-end').addEventListener('click', () => show(core.endExercise()));
}
