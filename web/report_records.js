// Pre-script of the report module: it looks for the cadets' records where the game keeps them
// in the browser (the page writes them there), as quizendo-report does on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  ENV.XDG_CONFIG_HOME = '/data/config';
});
