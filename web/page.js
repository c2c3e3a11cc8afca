// The page around the game: fetches the program and its data with a progress bar, then
// starts it on the canvas. Any static file host serves it as it is.
"use strict";

(function () {
  const fill = document.getElementById("loading-fill");
  const status = document.getElementById("loading-status");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");

  function fail(message) {
    loading.classList.add("failed");
    loading.classList.remove("done");
    status.textContent = message;
    console.error("kingsway: " + message);
  }

  function show(done, total) {
    const percent = total > 0 ? Math.min(100, Math.floor((done * 100) / total)) : 0;
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  // Reads a file to its end, counting what has arrived into progress.loaded[name].
  async function fetchCounted(name, progress) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      progress.loaded[name] = whole.byteLength;
      progress.update();
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.byteLength;
      progress.loaded[name] = size;
      progress.update();
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.byteLength;
    }
    return bytes.buffer;
  }

  async function start() {
    // Asked of a canvas of its own: the game's canvas gets its context with the game's settings.
    if (!document.createElement("canvas").getContext("webgl2")) {
      fail("This browser cannot show the game: it has no WebGL 2.");
      return;
    }
    const manifest = await (await fetch("manifest.json")).json();
    const total = Object.values(manifest.files).reduce((a, b) => a + b, 0);
    const progress = {
      loaded: {},
      update() {
        show(Object.values(this.loaded).reduce((a, b) => a + b, 0), total);
      },
    };
    const [wasm, data, script] = await Promise.all([
      fetchCounted("kingsway.wasm", progress),
      fetchCounted("kingsway.data", progress),
      fetchCounted("kingsway.js", progress),
    ]);
    status.textContent = "Starting…";
    window.Module = {
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: (name) => (name.endsWith("kingsway.data") ? data : null),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail("The game stopped: " + what),
      // Said once when the browser will not keep the progress; the game plays on.
      kingswayNotice: () => {
        const notice = document.createElement("p");
        notice.id = "notice";
        notice.setAttribute("role", "status");
        notice.textContent = "This browser does not keep the game's progress: it lasts until the page closes.";
        document.body.appendChild(notice);
        setTimeout(() => notice.remove(), 8000);
      },
      // The game says when its first frame is on the canvas.
      kingswayShown: () => {
        loading.classList.add("done");
        canvas.focus();
      },
    };
    const url = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
    const tag = document.createElement("script");
    tag.src = url;
    tag.onerror = () => fail("The game's script could not start.");
    document.body.appendChild(tag);
  }

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  start().catch((e) => fail("The game could not be loaded (" + e.message + ")."));
})();
