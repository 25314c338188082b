// A stand-in bundle: it shows a line of text, says through the bridge that it is ready, and hands
// every event it hears back through the bridge, so that tests see what the page received.
const words = ["flip", "shuffle", "market", "crate", "writ", "turn-in", "farm", "item"];
document.getElementById("root").textContent = words.join(" ") + " " + words.join(" ");
const bridge = window.webkit?.messageHandlers?.tavik;
window.__tavik_event = (name, payload) => bridge?.postMessage(JSON.stringify({ cmd: "heard", args: { name, payload } }));
bridge?.postMessage(JSON.stringify({ cmd: "ready", args: {} }));
