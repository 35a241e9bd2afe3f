"use strict";
// Every text of the pages around the screen, one table per language, and the choice of the
// language. The screens are the programs' own and are never translated.
//   {status} in a text stands for the program's exit status.

const kPageTexts = {
  ru: {
    siteTitle: "Программы-задания ZU-ZIRU",
    intro: "Каждая программа по номеру варианта выдаёт индивидуальное задание: один и тот же номер " +
           "всегда даёт одни и те же данные. Откройте программу своей темы и наберите номер варианта.",
    paper: "Таблицы задания заполняются на бумаге; ответы проверяет преподаватель.",
    phone: "На телефоне под экраном есть своя клавиатура: цифры, минус, точка, E, Ввод, Забой.",
    anywhere: "Страницы работают и без сети: открытые из скопированной папки или, после первого " +
              "посещения сайта, офлайн.",
    languageSwitch: "English",
    typeFrame: "Наберите номер варианта и Enter; 0 вместо номера завершает программу.",
    typeNewton: "Наберите код факультета, номер группы и номер варианта, каждое с Enter; после задания " +
                "любая клавиша даёт следующее, Esc завершает программу.",
    notes: { expdata: "Второе задание варианта появляется после Enter." },
    topics: {
      expdata: "статистика ряда измерений и полиномиальная модель таблицы данных",
      extremum: "минимизация квадратичной функции двух переменных",
      odesolve: "дифференциальное уравнение: простой и модифицированный метод Эйлера",
      linsys: "две системы линейных уравнений 4\u00a0×\u00a04: метод Гаусса и метод Гаусса-Зейделя",
      rootfind: "кубическое уравнение: методы половинного деления, касательных и секущих",
      newtonsys: "система двух нелинейных уравнений: метод Ньютона-Рафсона",
    },
    keyboardField: "клавиатура",
    keypad: "Клавиши",
    enter: "Ввод",
    backspace: "Забой",
    breakKey: "Прерв.",
    breakButton: "Прервать (Ctrl+Break)",
    restart: "Заново",
    index: "Все программы",
    ended: "Программа завершена.",
    broken: "Программа прервана.",
    stopped: "Программа остановилась (код {status}).",
    startAgain: "Нажмите «Заново», чтобы запустить её снова.",
  },
  en: {
    siteTitle: "ZU-ZIRU task programs",
    intro: "From your variant number each program prints your individual assignment: the same number " +
           "always gives the same data. Open the program of your topic and type your variant number.",
    paper: "The tables of the assignment are worked on paper; the instructor checks the answers.",
    phone: "On a phone the page has a keypad of its own under the screen: digits, minus, point, E, " +
           "Enter, Backspace.",
    anywhere: "The pages work without a network too: opened from a copied folder or, once the site has " +
              "been visited, offline.",
    languageSwitch: "Русский",
    typeFrame: "Type the variant number and Enter; 0 as the number ends the program.",
    typeNewton: "Type the faculty code, the group number and the variant number, each with Enter; after " +
                "the assignment any key gives the next one, Esc ends the program.",
    notes: { expdata: "The variant's second assignment follows after Enter." },
    topics: {
      expdata: "statistics of a measurement series and a polynomial model of a data table",
      extremum: "minimisation of a quadratic function of two variables",
      odesolve: "one differential equation by the simple and the modified Euler method",
      linsys: "two 4\u00a0×\u00a04 linear systems, for Gauss's and the Gauss-Seidel method",
      rootfind: "a cubic equation by bisection, tangents and secants",
      newtonsys: "a system of two nonlinear equations for the Newton-Raphson method",
    },
    keyboardField: "keyboard",
    keypad: "Keys",
    enter: "Enter",
    backspace: "Backspace",
    breakKey: "Break",
    breakButton: "Break (Ctrl+Break)",
    restart: "Restart",
    index: "All programs",
    ended: "The program has ended.",
    broken: "The program was broken off.",
    stopped: "The program has stopped (status {status}).",
    startAgain: "Restart starts it again.",
  },
};

// ?lang=ru|en, else the first of the table's languages in the browser's list, else Russian.
function pageLanguage(search = location.search, preferred = navigator.languages || [navigator.language]) {
  const asked = new URLSearchParams(search).get("lang");
  if (asked !== null && Object.hasOwn(kPageTexts, asked)) return asked;
  for (const tag of preferred) {
    const language = String(tag).toLowerCase().split("-")[0];
    if (Object.hasOwn(kPageTexts, language)) return language;
  }
  return "ru";
}

// The texts of the page's language, with the document's lang declared to match.
function pageTexts() {
  const language = pageLanguage();
  document.documentElement.lang = language;
  return { language, ...kPageTexts[language] };
}
