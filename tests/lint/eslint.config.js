// ESLint's recommended rules over the pages' scripts and the Firefox tests, run from the
// repository's root by scripts/lint.sh. Each page's scripts share one scope in the page
// (emscripten puts them before the program), so what one defines and another uses is named
// here, beside what emscripten's runtime and the programs give them.
import js from '@eslint/js';
import globals from 'globals';

const readonly = (names) => Object.fromEntries(names.map((name) => [name, 'readonly']));

export default [
  js.configs.recommended,
  // A caught error may be named where it is not used: the name says what was caught.
  {rules: {'no-unused-vars': ['error', {caughtErrors: 'none'}]}},
  {
    files: ['web/*.js', 'planner_web/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {...globals.browser},
    },
  },
  {
    // The language's choice, which both pages make alike (web/page_language.js).
    files: ['web/page.js', 'planner_web/planner_page.js'],
    languageOptions: {globals: readonly(['VarnelleLanguage'])},
  },
  {
    // The calculator's page: emscripten's runtime and the program's exports for the tests.
    files: ['web/page.js'],
    languageOptions: {
      globals: readonly([
        'UTF8ToString', 'HEAPU32', 'HEAP32',
        '_varnelle_field_count', '_varnelle_field_name', '_varnelle_field_name_length',
        '_varnelle_field_kind', '_varnelle_field_min', '_varnelle_field_max',
        '_varnelle_check_fields', '_varnelle_check_calculate',
      ]),
    },
  },
  {
    // What program_bytes.js decodes, handed to emscripten's module before the program.
    files: ['web/program_wasm.js', 'web/program_wasm_early.js'],
    languageOptions: {globals: readonly(['Module', 'VarnelleProgram'])},
  },
  {
    // The planner page's parts, each added to the object planner_page.js defines.
    files: ['planner_web/*.js'],
    ignores: ['planner_web/planner_page.js'],
    languageOptions: {globals: readonly(['VarnelleEmpire'])},
  },
  {
    // The Firefox tests: Node modules, with functions that run in the page.
    files: ['tests/web/firefox/*.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: {...globals.node, ...globals.browser, ...readonly(['VarnelleEmpire', 'VarnellePage'])},
    },
  },
];
