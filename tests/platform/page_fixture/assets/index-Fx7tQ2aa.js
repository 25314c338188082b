// A stand-in bundle: repeated text so that it packs well.
const words = ["flip", "shuffle", "market", "crate", "writ", "turn-in", "farm", "item"];
document.getElementById("root").textContent = words.join(" ") + " " + words.join(" ");
