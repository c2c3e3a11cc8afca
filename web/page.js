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

  // Reads a stream to its end, counting what has arrived into progress.loaded[name].
  async function readCounted(name, stream, progress) {
    const reader = stream.getReader();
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

  async function fetched(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
    return response;
  }

  async function fetchCounted(name, progress) {
    const response = await fetched(name);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      progress.loaded[name] = whole.byteLength;
      progress.update();
      return whole;
    }
    return readCounted(name, response.body, progress);
  }

  // The program is compiled while it downloads (whatever type the host gives the file).
  async function fetchCompiled(name, progress) {
    const response = await fetched(name);
    if (!response.body || !WebAssembly.compileStreaming) {
      return WebAssembly.compile(await fetchCounted(name, progress));
    }
    const [counted, compiled] = response.body.tee();
    const module = WebAssembly.compileStreaming(
      new Response(compiled, { headers: { "Content-Type": "application/wasm" } }));
    await readCounted(name, counted, progress);
    return module;
  }

  // The sound's output. Making a browser's audio context takes long (tens of ms, and the
  // browser lets it play only after the player's first gesture anyway): until that
  // gesture the game's mixer opens on a stand-in with the same rate, which plays nothing;
  // the first gesture makes the real context and hands it the mixer's output.
  function soundOutput() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    const sampleRate = 48000;
    const state = { heard: false };
    let standInNode = null;
    const standIn = {
      sampleRate,
      state: "suspended",
      destination: {},
      createScriptProcessor(size, inputs, outputs) {
        standInNode = { size, outputs, onaudioprocess: null, connect() {}, disconnect() {} };
        return standInNode;
      },
      resume: () => Promise.resolve(),
      close: () => Promise.resolve(),
    };
    const gestures = ["pointerdown", "mousedown", "touchend", "keydown"];
    const begin = () => {
      for (const type of gestures) document.removeEventListener(type, begin, true);
      let context;
      try {
        context = new Context({ sampleRate });
      } catch (e) {
        console.warn("kingsway: no sound in this browser:", e && e.message);
        return;
      }
      if (context.state !== "running") context.resume().catch(() => {});
      Module.SDL2.audioContext = context;
      if (!standInNode) return;
      // The mixer fills this node's buffers as it filled the stand-in's.
      const node = context.createScriptProcessor(standInNode.size, 0, standInNode.outputs);
      node.onaudioprocess = (e) => {
        if (!standInNode.onaudioprocess) return;
        standInNode.onaudioprocess(e);
        if (!state.heard) state.heard = e.outputBuffer.getChannelData(0).some((v) => v !== 0);
      };
      node.connect(context.destination);
      standInNode.disconnect = () => node.disconnect();
    };
    for (const type of gestures) document.addEventListener(type, begin, true);
    return { standIn, state };
  }

  // The sounds come after the first frame, each a file of its own, into the folder the
  // game reads them from; then the game may play them.
  async function fetchSounds(manifest) {
    let ok = true;
    try {
      const names = Object.keys((await manifest).sounds || {});
      const files = await Promise.all(names.map(async (name) => [name, await (await fetched(name)).arrayBuffer()]));
      Module.FS_createPath("/assets", "audio", true, true);
      for (const [name, bytes] of files)
        Module.FS_createDataFile("/assets", name, new Uint8Array(bytes), true, false, false);
    } catch (e) {
      ok = false;
      console.warn("kingsway: the sounds could not be fetched:", e && e.message);
    }
    Module._kingsway_sounds_arrived(ok ? 1 : 0);
  }

  async function start() {
    // WebGL 2 itself is asked for by the game on its canvas; a browser without it is told
    // before anything downloads.
    if (typeof WebGL2RenderingContext === "undefined") {
      fail("This browser cannot show the game: it has no WebGL 2.");
      return;
    }
    const progress = {
      loaded: {},
      total: 0,
      update() {
        show(Object.values(this.loaded).reduce((a, b) => a + b, 0), this.total);
      },
    };
    // Everything at once: the sizes (for the bar) come beside the files, not before them.
    const manifest = fetch("manifest.json").then((r) => r.json());
    manifest
      .then((m) => {
        progress.total = Object.values(m.files).reduce((a, b) => a + b, 0);
        progress.update();
      })
      .catch(() => {});
    const wasm = fetchCompiled("kingsway.wasm", progress);
    const downloads = Promise.all([fetchCounted("kingsway.data", progress),
                                   fetchCounted("kingsway.js", progress)]);
    wasm.catch(() => {});  // said once, below
    // WebGL 2 on the game's canvas, asked for while the files download with the settings
    // the game asks for (opaque, a depth buffer, no stencil, no multisampling): the
    // game's own request then gets this context at once.
    canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false });
    const sound = soundOutput();
    const [data, script] = await downloads;
    performance.mark("kingsway.fetched");
    status.textContent = "Starting…";
    window.Module = {
      canvas,
      instantiateWasm: (imports, receive) => {
        wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((e) => fail("The game could not be loaded (" + e.message + ")."));
        return {};
      },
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
        fetchSounds(manifest);
      },
    };
    if (sound) {
      window.Module.SDL2 = { audioContext: sound.standIn };
      window.Module.kingswaySound = sound.state;  // heard: the output has carried a sound
    }
    const url = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
    const tag = document.createElement("script");
    tag.src = url;
    tag.onerror = () => fail("The game's script could not start.");
    document.body.appendChild(tag);
  }

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  start().catch((e) => fail("The game could not be loaded (" + e.message + ")."));
})();
