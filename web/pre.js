// Runs before the game's main: the store lives in IndexedDB. The data folder is loaded from it
// before main opens the store, and stored back after every frame that wrote to it, and when
// the page is hidden. The page also makes the game's WebGL context (see onematchMakeWebGL).
var Module = typeof Module !== 'undefined' ? Module : {};
// The game decodes its pictures and clips itself, when it first needs them; the browser's
// decoding of every preloaded file would hold up the start.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
Module.arguments = (Module.arguments || []).concat(['--data-dir', '/data']);
// Online play: the game server is the address the page came from (ws:// for http://, wss://
// for https://), and a link's ?room=CODE opens the game into that room. A code that cannot be
// one (five letters without B, I, L, O, S or Z) is left out, with a line in the console.
if (typeof location !== 'undefined' && /^https?:$/.test(location.protocol)) {
    Module.arguments.push('--server', (location.protocol === 'https:' ? 'wss://' : 'ws://') +
        location.host + location.pathname.replace(/[^/]*$/, ''));
    var onematchRoom = /[?&]room=([^&#]*)/.exec(location.search);
    if (onematchRoom) {
        var onematchCode = decodeURIComponent(onematchRoom[1]).trim();
        if (/^[ACDEFGHJKMNPQRTUVWXY]{5}$/i.test(onematchCode))
            Module.arguments.push('--room', onematchCode);
        else
            console.warn('onematch: the link\'s room "' + onematchCode.slice(0, 16) + '" is no room code');
    }
}
// Emscripten turns on every extension the browser offers in the game's WebGL context, which
// takes tens of milliseconds of the start; SDL's renderer draws with plain WebGL 1 and asks for
// none. So the page makes the context itself (the attributes the game's window asks for: no
// alpha, depth or stencil, no antialiasing) and offers only the few that Emscripten's own GL
// layer looks up; SDL takes the context over. Without WebGL SDL makes its own attempt, and then
// draws in software.
var onematchGlExtensions = ['ANGLE_instanced_arrays', 'OES_vertex_array_object', 'WEBGL_draw_buffers',
                            'EXT_disjoint_timer_query', 'WEBGL_multi_draw'];
function onematchMakeWebGL() {
    if (typeof document === 'undefined' || !Module.canvas || Module.preinitializedWebGLContext)
        return;
    var gl = Module.canvas.getContext('webgl', {
        alpha: false, depth: false, stencil: false, antialias: false
    });
    if (gl) {
        var offered = gl.getSupportedExtensions.bind(gl);
        gl.getSupportedExtensions = function () {
            return (offered() || []).filter(function (name) {
                return onematchGlExtensions.indexOf(name) >= 0;
            });
        };
        Module.preinitializedWebGLContext = gl;
    }
}

// The store is read from IndexedDB while the wasm is still being fetched and compiled: preInit
// runs as soon as the file system exists, and main waits for the store.
Module.preInit = (Module.preInit || []).concat([function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('onematch-store');
    FS.syncfs(true, function (err) {
        if (err) {
            // A browser without IndexedDB (or with it refused) plays with a store for this
            // visit only.
            console.warn('onematch: the saved data cannot be loaded (' + err + '); it lasts this visit only');
        }
        Module.onematchStoreStamp = onematchNewestWrite('/data');
        removeRunDependency('onematch-store');
    });
    onematchMakeWebGL();
}]);

// The icon atlases the title does not draw come in a second package, fetched once the first
// frame is on the screen, so that the first download is small (web/Web.cmake names them in
// Module.onematchLaterFiles). The title's loading bar waits for them. A failed fetch is tried
// again every few seconds; the service worker keeps the package for offline play.
Module.onematchAfterFirstFrame = function () {
    if (Module.onematchLaterFetched || typeof document === 'undefined' || typeof fetch !== 'function')
        return;
    Module.onematchLaterFetched = true;
    var warned = false;
    function attempt() {
        fetch('onematch-atlases.data').then(function (response) {
            if (!response.ok)
                throw new Error(response.status + ' ' + response.statusText);
            return response.arrayBuffer();
        }).then(function (data) {
            // The package's own loader takes these bytes instead of fetching them again.
            Module.getPreloadedPackage = function (name) {
                return /onematch-atlases\.data$/.test(name) ? data : null;
            };
            var script = document.createElement('script');
            script.src = 'onematch-atlases.js';
            script.onerror = function () {
                script.remove();
                retry('its loader did not load');
            };
            document.body.appendChild(script);
        }).catch(retry);
    }
    function retry(err) {
        if (!warned)
            console.warn('onematch: the icon pictures have not arrived (' + err + '); trying again');
        warned = true;
        setTimeout(attempt, 3000);
    }
    attempt();
};

// The latest modification time under a folder of the in-memory file system.
function onematchNewestWrite(dir) {
    var newest = 0;
    var names = FS.readdir(dir);
    for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..')
            continue;
        var path = dir + '/' + names[i];
        var st = FS.stat(path);
        var t = FS.isDir(st.mode) ? onematchNewestWrite(path) : st.mtime.getTime();
        if (t > newest)
            newest = t;
    }
    return newest;
}

// One store to IndexedDB at a time; a write during one queues one more.
var onematchSyncing = false;
var onematchSyncAgain = false;
function onematchStore() {
    if (onematchSyncing) {
        onematchSyncAgain = true;
        return;
    }
    onematchSyncing = true;
    FS.syncfs(false, function (err) {
        onematchSyncing = false;
        if (err)
            console.warn('onematch: the data cannot be saved (' + err + ')');
        if (Module.onStoreSynced)
            Module.onStoreSynced(err);
        if (onematchSyncAgain) {
            onematchSyncAgain = false;
            onematchStore();
        }
    });
}

Module.onematchAfterFrame = function () {
    var stamp = onematchNewestWrite('/data');
    if (stamp !== Module.onematchStoreStamp) {
        Module.onematchStoreStamp = stamp;
        onematchStore();
    }
};

if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden' && typeof FS !== 'undefined' && FS.syncfs)
            onematchStore();
    });
}

// The automation channel, for the page's tests: with "automation" in the address's query (and
// "seed=N" beside it for --seed N) the game runs with --automation and takes command lines from Module.onematchCommand(line),
// which resolves with that command's answer lines, the last one "ok" or "error: ...". Commands
// are answered in the order they were sent; a blank line or a comment gets no answer and must
// not be sent.
if (typeof location !== 'undefined' && /[?&]automation(&|=|$)/.test(location.search)) {
    Module.arguments.push('--automation');
    // A test replays the same deal with seed=N, as --seed N does.
    var onematchSeed = /[?&]seed=(\d+)(&|$)/.exec(location.search);
    if (onematchSeed)
        Module.arguments.push('--seed', onematchSeed[1]);
    var onematchAnswers = [];
    Module.print = function (text) {
        console.log(text);
        var waiting = onematchAnswers[0];
        if (!waiting)
            return;
        waiting.lines.push(text);
        if (text === 'ok' || text.indexOf('error:') === 0) {
            onematchAnswers.shift();
            waiting.resolve(waiting.lines);
        }
    };
    Module.onematchCommand = function (line) {
        return new Promise(function (resolve) {
            onematchAnswers.push({ lines: [], resolve: resolve });
            Module.ccall('onematch_command', null, ['string'], [String(line)]);
        });
    };
}

// Typing (src/platform/backend/web/WebTextInput.h): a canvas gets nothing from a phone's
// keyboard, so while a field of the game has the keyboard a hidden text box of the page lies
// over it, focused, and what is typed there goes to the game. The box holds one space, so that
// a Backspace on an empty field still changes it; a word an input method is still composing
// goes in when it is committed. Its keys go no further than the box: SDL would take them too.
var onematchTextBox = null;
var onematchEditKeys = ['Backspace', 'Delete', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'Enter'];
function onematchTextBoxReset() {
    onematchTextBox.value = ' ';
    onematchTextBox.setSelectionRange(1, 1);
}
function onematchTextBoxTake() {
    var value = onematchTextBox.value;
    if (value === ' ')
        return;
    // Emptied: the space went, a Backspace. Otherwise what stands beside the space (or in its
    // place, when it was selected) was typed.
    if (value.length === 0)
        Module.ccall('onematch_edit_key', null, ['number'], [0]);
    else
        Module.ccall('onematch_typed', null, ['string'], [value.charAt(0) === ' ' ? value.slice(1) : value]);
    onematchTextBoxReset();
}
function onematchMakeTextBox() {
    var box = document.createElement('input');
    box.type = 'text';
    box.setAttribute('autocomplete', 'off');
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('spellcheck', 'false');
    box.setAttribute('aria-label', 'text');
    // 16 CSS pixels, or a phone's browser zooms the page in on focus.
    box.style.cssText = 'position:absolute;display:none;opacity:0;font-size:16px;border:0;' +
        'padding:0;margin:0;background:transparent;color:transparent;caret-color:transparent;z-index:2';
    box.addEventListener('keydown', function (e) {
        if (e.key === 'Escape')
            return;
        e.stopPropagation();
        var key = onematchEditKeys.indexOf(e.key);
        if (key >= 0 && !e.isComposing) {
            e.preventDefault();
            Module.ccall('onematch_edit_key', null, ['number'], [key]);
        }
    });
    ['keyup', 'keypress'].forEach(function (type) {
        box.addEventListener(type, function (e) {
            if (e.key !== 'Escape')
                e.stopPropagation();
        });
    });
    box.addEventListener('input', function (e) {
        if (!e.isComposing)
            onematchTextBoxTake();
    });
    box.addEventListener('compositionend', onematchTextBoxTake);
    document.body.appendChild(box);
    // A phone opens its keyboard only for a focus within a touch: a touch (or click) on the
    // canvas while a field has the keyboard focuses the box again.
    Module.canvas.addEventListener('pointerup', function () {
        if (Module.onematchWantsText && document.activeElement !== box)
            box.focus();
    });
    return box;
}
Module.onematchKeyboard = function (shown, x, y, w, h) {
    if (typeof document === 'undefined' || !Module.canvas)
        return;
    Module.onematchWantsText = !!shown;
    if (!shown) {
        if (onematchTextBox) {
            onematchTextBox.blur();
            onematchTextBox.style.display = 'none';
        }
        return;
    }
    if (!onematchTextBox)
        onematchTextBox = onematchMakeTextBox();
    var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    var scale = canvas.width > 0 ? rect.width / canvas.width : 1;
    var style = onematchTextBox.style;
    style.left = (rect.left + window.scrollX + x * scale) + 'px';
    style.top = (rect.top + window.scrollY + y * scale) + 'px';
    style.width = Math.max(1, w * scale) + 'px';
    style.height = Math.max(1, h * scale) + 'px';
    style.display = 'block';
    onematchTextBoxReset();
    onematchTextBox.focus();
};

// The player's own files. A printed deck is handed to the browser as a download (a Blob: no
// network, so offline too); Module.onematchDownload(name, bytes) answers 1 once it is handed.
Module.onematchDownload = function (name, bytes) {
    if (typeof document === 'undefined' || typeof Blob === 'undefined')
        return 0;
    var blob = new Blob([new Uint8Array(bytes)], { type: 'application/pdf' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    return 1;
};

// Pictures for a deck: the browser's picker (several files; on a phone its gallery or camera).
// Each chosen file is written under /picked and named to the game, which reads it at its next
// frame and then lets it go. The picker opens from the game's frame after the tap, which is
// still within the tap's user activation.
var onematchPicker = null;
var onematchPicked = 0;
Module.onematchPickPictures = function () {
    if (typeof document === 'undefined')
        return 0;
    if (!onematchPicker) {
        onematchPicker = document.createElement('input');
        onematchPicker.type = 'file';
        onematchPicker.accept = 'image/*';
        onematchPicker.multiple = true;
        onematchPicker.style.display = 'none';
        onematchPicker.addEventListener('change', function () {
            var files = Array.prototype.slice.call(onematchPicker.files || []);
            onematchPicker.value = '';
            // In the order chosen, each whole before the game hears of it.
            files.reduce(function (done, file) {
                return done.then(function () { return file.arrayBuffer(); }).then(function (data) {
                    try { FS.mkdir('/picked'); } catch (e) { /* there already */ }
                    var path = '/picked/' + (++onematchPicked) + '-' + file.name.replace(/[\/\\]/g, '_');
                    FS.writeFile(path, new Uint8Array(data));
                    Module.ccall('onematch_picked_file', null, ['string'], [path]);
                }).catch(function (err) {
                    console.warn('onematch: cannot read ' + file.name + ' (' + err + ')');
                });
            }, Promise.resolve());
        });
        document.body.appendChild(onematchPicker);
    }
    onematchPicker.click();
    return 1;
};

// Asset files that come only when asked for (the print pictures, print/themeN.png, a few MB):
// fetched into the asset folder; the service worker keeps them for offline printing.
Module.onematchFetching = {};
Module.onematchFetchAsset = function (file) {
    if (typeof fetch !== 'function' || !/^print\/theme\d+\.png$/.test(file))
        return 0;
    if (Module.onematchFetching[file])
        return 1;
    Module.onematchFetching[file] = true;
    fetch(file).then(function (response) {
        if (!response.ok)
            throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
    }).then(function (data) {
        try { FS.mkdir('/assets/print'); } catch (e) { /* there already */ }
        FS.writeFile('/assets/' + file, new Uint8Array(data));
    }).catch(function (err) {
        console.warn('onematch: ' + file + ' has not arrived (' + err + '); printing from the screen\'s pictures');
    }).then(function () {
        Module.onematchFetching[file] = false;
    });
    return 1;
};
