// Runs before the game's main: the store lives in IndexedDB. The data folder is loaded from it
// before main opens the store, and stored back after every frame that wrote to it, and when
// the page is hidden.
var Module = typeof Module !== 'undefined' ? Module : {};
// The game decodes its pictures and clips itself, when it first needs them; the browser's
// decoding of every preloaded file would hold up the start.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
Module.arguments = (Module.arguments || []).concat(['--data-dir', '/data']);
Module.preRun = (Module.preRun || []).concat([function () {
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
}]);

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
