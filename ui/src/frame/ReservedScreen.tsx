export function ReservedScreen({ title, willBe }: { title: string; willBe: string }) {
  return (
    <div className="screen">
      <section className="reserved">
        <h1 className="reserved-title">{title}</h1>
        <p className="quiet">{`Not built yet. ${willBe}`}</p>
      </section>
    </div>
  );
}
