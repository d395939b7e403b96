// What the pages share. The web view provides `game.send`, and the game answers by calling the
// functions that a page defines.

const byId = id => document.getElementById(id);

function command(text) {
  window.game?.send("vexin:" + text);
}

function showResult(status, body, canRetry) {
  const result = byId("result");
  result.className = status;
  result.hidden = false;
  result.querySelector("span").textContent = body;
  result.querySelector("button").hidden = !canRetry;
}
