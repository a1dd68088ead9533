// The web host's side in the page: each call goes to Module.tevPage, which the page sets for
// every program it runs (web/tev-page.js).
mergeInto(LibraryManager.library, {
  tev_web_next_key: function (code, codeSize, key, keySize) {
    var event = Module.tevPage.nextKey();
    if (!event) return 0;
    stringToUTF8(event.code, code, codeSize);
    stringToUTF8(event.key, key, keySize);
    return event.control ? 2 : 1;
  },
  tev_web_present: function (pixels, width, height) {
    Module.tevPage.present(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  },
  tev_web_shot: function (name, pixels, width, height) {
    Module.tevPage.shot(UTF8ToString(name), HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  },
  tev_web_sleep__deps: ['$Asyncify'],
  tev_web_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      Module.tevPage.sleep(ms, wakeUp);
    });
  },
  tev_web_audio_rate: function () {
    return Module.tevPage.audioRate();
  },
  tev_web_play: function (samples, count) {
    Module.tevPage.play(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  },
  tev_web_audio_ahead_ms: function () {
    return Module.tevPage.audioAheadMs();
  },
});
